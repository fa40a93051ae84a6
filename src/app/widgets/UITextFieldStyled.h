#pragma once

#include "platform/ui/TextField.h"

/// A text field whose text keeps clear of a rounded background and of the clear button.
class UITextFieldStyled : public UI::TextField {
public:
    static constexpr UI::Insets kTextInsets{.left = 10, .right = 25};

    explicit UITextFieldStyled(const QRectF& frame = {})
        : TextField(frame)
    {
        setTextInsets(kTextInsets);
    }
};
