#pragma once

#include "platform/ui/View.h"

namespace UI {

/// A view that is pressed: the base of buttons, sliders and switches. Taps and long presses of the views around it
/// leave its touches alone.
class Control : public View {
    Q_OBJECT

public:
    enum State { Normal, Highlighted, Selected, Disabled };

    using View::View;

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

    /// True from `pressed` to `released`.
    bool isTracking() const { return _tracking; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    bool yieldsTo(const Gesture& gesture) const override;

signals:
    /// A touch came down.
    void pressed();

    /// It was lifted on the control.
    void tapped();

    /// It is over, on the control or off it, lifted or cancelled.
    void released();

private:
    bool isWithinReach(const Touch& touch) const;
    void stopTracking(bool counts);

    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    bool _tracking = false;
};

} // namespace UI
