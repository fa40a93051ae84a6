#include "platform/ui/MouseGestures.h"

#include "platform/ui/GestureArena.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/ReleasePool.h"
#include "platform/ui/RotationGesture.h"
#include "platform/ui/SwipeGesture.h"
#include "platform/ui/View.h"

namespace UI {

namespace {

using enum Gesture::State;

constexpr double kWheelPause = 0.3;

template <class G>
std::shared_ptr<G> innermost(const View& hit, const std::function<bool(const G&)>& suits = {})
{
    for (const auto& candidate : GestureArena::candidatesFor(hit)) {
        if (auto gesture = std::dynamic_pointer_cast<G>(candidate); gesture && (!suits || suits(*gesture)))
            return gesture;
    }
    return nullptr;
}

} // namespace

void MouseGestures::longPress(const View& hit, QPointF point)
{
    const auto opens = [](const LongPressGesture& press) { return press.purpose() == LongPressGesture::Opens; };
    play(innermost<LongPressGesture>(hit, opens), point, {Began, Changed, Ended});
}

void MouseGestures::swipeRight(const View& hit, QPointF point)
{
    const auto goesRight = [](const SwipeGesture& swipe) { return swipe.direction() == SwipeGesture::Right; };
    play(innermost<SwipeGesture>(hit, goesRight), point, {Ended});
}

void MouseGestures::play(const std::shared_ptr<Gesture>& gesture, QPointF point,
                         std::initializer_list<Gesture::State> states)
{
    if (!gesture)
        return;
    gesture->setLocation(point);
    for (const Gesture::State state : states)
        gesture->fire(state);
    gesture->_state = Possible;
}

void MouseGestures::pinch(const View& hit, QPointF point, double steps)
{
    wheel<PinchGesture>(hit, point, steps);
}

void MouseGestures::rotate(const View& hit, QPointF point, double steps)
{
    wheel<RotationGesture>(hit, point, steps);
}

template <class G>
void MouseGestures::wheel(const View& hit, QPointF point, double steps)
{
    if (!qobject_cast<G*>(_wheeled.get())) {
        finishWheeling();
        _wheeled = innermost<G>(hit);
        if (!_wheeled)
            return;
        _wheeledView = _wheeled->view()->shared_from_this();
        _wheeled->resetValue();
        _wheeled->setLocation(point);
        _wheeled->fire(Began);
    }

    // The handler may have cancelled all input.
    if (!_wheeled)
        return;
    _pause.StartOnce(kWheelPause, [this] { finishWheeling(); });
    _wheeled->applyWheel(steps);
    _wheeled->change();
}

void MouseGestures::finishWheeling(Gesture::State lastState)
{
    const std::shared_ptr<Gesture> gesture = std::exchange(_wheeled, nullptr);
    if (!gesture)
        return;
    _pause.Stop();
    releaseLater(gesture);
    releaseLater(std::exchange(_wheeledView, nullptr));
    play(gesture, gesture->locationIn(nullptr), {lastState});
}

} // namespace UI
