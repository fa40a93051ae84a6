#pragma once

#include "platform/ui/Button.h"

namespace UI {

/// A flat, rounded button of a menu or an alert.
class OverlayButton : public Button {
public:
    enum Emphasis { Bare, Filled, Preferred };

    static constexpr double kHeight = 40;

    OverlayButton(const QString& title, Emphasis emphasis);

    /// The least width at which the title shows whole.
    double naturalWidth() const;

protected:
    void updateContent() override;

private:
    Emphasis _emphasis;
};

} // namespace UI
