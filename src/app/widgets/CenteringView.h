#pragma once

#include "platform/ui/View.h"

/// A page whose subviews keep their size and stay in its middle.
class CenteringView : public UI::View {
public:
    using View::View;

protected:
    void layoutSubviews() override
    {
        for (const auto& subview : subviews())
            subview->setCenter(bounds().center());
    }
};
