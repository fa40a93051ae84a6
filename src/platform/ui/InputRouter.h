#pragma once

#include "platform/ui/GestureArena.h"
#include "platform/ui/MouseGestures.h"

class QEvent;
class QMouseEvent;
class QTouchEvent;
class QTransform;
class QWheelEvent;

namespace UI {

/// Turns the window's touch, mouse and wheel events into touches and gestures on the canvas.
class InputRouter {
public:
    explicit InputRouter(View& canvas);

    /// False for an event that is not input from a pointer.
    bool handle(QEvent& event, const QTransform& toCanvas);

    /// A finger or the mouse is down, or the wheel is making a gesture.
    bool isTouching() const { return !_touches.empty() || _mouseGestures.isWheeling(); }

    /// Fingers that are still down are ignored until they are lifted.
    void cancel();

private:
    void handleTouch(const QTouchEvent& event, const QTransform& toCanvas);
    void handleMouse(const QMouseEvent& event, QPointF point);
    void handleWheel(const QWheelEvent& event, QPointF point, double pointsPerPixel);

    void press(int id, QPointF point);
    bool setPosition(int id, QPointF point);
    void reportMoves();
    void release(int id);

    /// Finishes what earlier input left waiting, which may change the views, and then looks what is at `point`.
    View* startAfresh(QPointF point);

    View& _canvas;
    GestureArena _arena;
    MouseGestures _mouseGestures;
    std::vector<Touch> _touches;
    QPointer<QObject> _lastHit;
    QPointF _lastPress;
};

} // namespace UI
