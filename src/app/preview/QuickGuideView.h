#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

/// A tip that covers the preview while it has nothing to show.
class QuickGuideView : public UI::ImageView {
public:
    QuickGuideView();
    void setText(const QString& text);

protected:
    void layoutSubviews() override;

private:
    const std::shared_ptr<UI::ImageView> _backgroundView;
    const std::shared_ptr<UI::Label> _textLabel;
};
