#pragma once

#include "base/Timer.h"
#include "platform/ui/Gesture.h"

#include <memory>

namespace UI {

class TwoFingerGesture;

/// Fires the gestures that the mouse makes with its wheel and its other buttons. They need no contest: each goes to
/// the innermost gesture of its kind around `hit`. Points are in the canvas.
class MouseGestures {
public:
    void longPress(const View& hit, QPointF point);
    void swipeRight(const View& hit, QPointF point);

    /// Steps that follow each other closely are one gesture, which ends after a pause.
    void pinch(const View& hit, QPointF point, double steps);
    void rotate(const View& hit, QPointF point, double steps);

    bool isWheeling() const { return _wheeled != nullptr; }
    void finishWheeling(Gesture::State lastState = Gesture::State::Ended);

private:
    static void play(const std::shared_ptr<Gesture>& gesture, QPointF point,
                     std::initializer_list<Gesture::State> states);

    template <class G>
    void wheel(const View& hit, QPointF point, double steps);

    std::shared_ptr<TwoFingerGesture> _wheeled;
    std::shared_ptr<View> _wheeledView;
    Base::Timer _pause;
};

} // namespace UI
