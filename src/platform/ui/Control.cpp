#include "platform/ui/Control.h"

#include "platform/ui/LongPressGesture.h"
#include "platform/ui/TapGesture.h"

namespace UI {

namespace {

/// How far a touch may stray from the control and still count.
constexpr double kFingerReach = 30;
constexpr double kMouseReach = 4;

} // namespace

void Control::setEnabled(bool enabled)
{
    if (std::exchange(_enabled, enabled) != enabled)
        setNeedsDisplay();
}

void Control::setSelected(bool selected)
{
    if (std::exchange(_selected, selected) != selected)
        setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted)
{
    if (std::exchange(_highlighted, highlighted) != highlighted)
        setNeedsDisplay();
}

bool Control::yieldsTo(const Gesture& gesture) const
{
    return !qobject_cast<const TapGesture*>(&gesture) && !qobject_cast<const LongPressGesture*>(&gesture);
}

bool Control::isWithinReach(const Touch& touch) const
{
    const QPointF point = touch.locationIn(this);
    return containsPoint(point)
           || Insets::all(touch.isMouse ? -kMouseReach : -kFingerReach).shrink(bounds()).contains(point);
}

void Control::touchesBegan(const Touch&)
{
    if (!_enabled)
        return;
    _tracking = true;
    setHighlighted(true);
    emit pressed();
}

void Control::touchesMoved(const Touch& touch)
{
    if (_tracking)
        setHighlighted(isWithinReach(touch));
}

void Control::touchesEnded(const Touch& touch)
{
    stopTracking(_enabled && isShowing() && isWithinReach(touch));
}

void Control::touchesCancelled(const Touch&)
{
    stopTracking(false);
}

void Control::stopTracking(bool counts)
{
    if (!std::exchange(_tracking, false))
        return;
    setHighlighted(false);
    if (counts)
        emit tapped();
    emit released();
}

} // namespace UI
