#include "platform/ui/SwipeGesture.h"

#include "base/Clock.h"

namespace UI {

namespace {

constexpr double kShortestStroke = 50;
constexpr double kLongestSeconds = 0.6;

} // namespace

SwipeGesture::SwipeGesture(Direction direction)
    : _direction(direction)
{
}

void SwipeGesture::touchDown(Touches touches)
{
    if (touches.size() > 1)
        return fail();
    _startTime = Base::Clock::Now();
    setLocation(touches.front().position);
}

void SwipeGesture::touchMoved(Touches touches)
{
    const QPointF travel = touches.front().travel();
    const double along = _direction == Right ? travel.x() : -travel.x();
    const bool strays = touches.front().hasMoved() && along < std::abs(travel.y());
    if (strays || Base::Clock::Now() - _startTime > kLongestSeconds)
        fail();
    else if (along >= kShortestStroke)
        recognize();
}

void SwipeGesture::touchUp(Touches, const Touch&)
{
    fail();
}

} // namespace UI
