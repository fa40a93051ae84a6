#include "platform/ui/PanGesture.h"

#include "base/Clock.h"

namespace UI {

namespace {

/// The velocity is that of the last tenth of a second.
constexpr double kVelocitySpan = 0.1;

} // namespace

QPointF PanGesture::velocity() const
{
    if (_recent.size() < 2)
        return {};
    const double seconds = _recent.back().time - _recent.front().time;
    return seconds > kVelocitySpan / 10 ? (_recent.back().position - _recent.front().position) / seconds : QPointF();
}

void PanGesture::record(QPointF position)
{
    const double now = Base::Clock::Now();
    _recent.push_back({now, position});
    while (now - _recent.front().time > kVelocitySpan)
        _recent.pop_front();
}

void PanGesture::touchDown(Touches touches)
{
    if (touches.size() > 1)
        return fail();

    _start = touches.front().position;
    _recent.clear();
    record(_start);
    setLocation(_start);
}

void PanGesture::touchMoved(Touches touches)
{
    const Touch& touch = touches.front();
    record(touch.position);
    if (!isRunning()) {
        if (!touch.hasMoved())
            return;
        if (_acceptsDirection && !_acceptsDirection(touch.travel()))
            return fail();
        if (!begin())
            return;
    }
    setLocation(touch.position);
    change();
}

void PanGesture::touchUp(Touches touches, const Touch& lifted)
{
    if (!isRunning())
        return fail();
    if (lifted.id == touches.front().id) {
        record(lifted.position);
        setLocation(lifted.position);
        end();
    }
}

} // namespace UI
