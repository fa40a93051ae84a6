#include "platform/ui/InputRouter.h"

#include "platform/ui/TapGesture.h"
#include "platform/ui/View.h"

#include <QMouseEvent>
#include <QTransform>

namespace UI {

namespace {

/// No touch screen numbers a finger so.
constexpr int kMouseID = -2;
constexpr double kPointsPerWheelStep = 60;

bool isFromTouchScreen(const QPointerEvent& event)
{
    return event.deviceType() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

InputRouter::InputRouter(View& canvas)
    : _canvas(canvas)
{
}

bool InputRouter::handle(QEvent& event, const QTransform& toCanvas)
{
    switch (event.type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        handleTouch(static_cast<QTouchEvent&>(event), toCanvas);
        break;
    case QEvent::TouchCancel:
        cancel();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        handleMouse(mouse, toCanvas.map(mouse.position()));
        break;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<QWheelEvent&>(event);
        handleWheel(wheel, toCanvas.map(wheel.position()), toCanvas.m11());
        break;
    }
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    event.accept();
    return true;
}

void InputRouter::cancel()
{
    _touches.clear();
    _mouseGestures.finishWheeling(Gesture::State::Cancelled);
    _arena.cancel();
}

void InputRouter::handleTouch(const QTouchEvent& event, const QTransform& toCanvas)
{
    if (!isFromTouchScreen(event))
        return;

    bool hasMoves = false;
    for (const QEventPoint& point : event.points())
        hasMoves |= setPosition(point.id(), toCanvas.map(point.position()));
    if (hasMoves)
        reportMoves();

    for (const QEventPoint& point : event.points()) {
        if (point.state() == QEventPoint::Pressed)
            press(point.id(), toCanvas.map(point.position()));
        else if (point.state() == QEventPoint::Released)
            release(point.id());
    }
}

void InputRouter::handleMouse(const QMouseEvent& event, QPointF point)
{
    // Mouse events that are made up from touches would count twice.
    if (isFromTouchScreen(event))
        return;

    if (setPosition(kMouseID, point))
        reportMoves();
    if (!event.buttons().testFlag(Qt::LeftButton))
        release(kMouseID);

    const bool isPress = event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
    if (!isPress || !_touches.empty())
        return;
    if (event.button() == Qt::LeftButton)
        return press(kMouseID, point);

    const View* hit = startAfresh(point);
    if (hit && event.button() == Qt::RightButton)
        _mouseGestures.longPress(*hit, point);
    else if (hit && event.button() == Qt::BackButton)
        _mouseGestures.swipeRight(*hit, point);
}

void InputRouter::handleWheel(const QWheelEvent& event, QPointF point, double pointsPerPixel)
{
    if (!_touches.empty())
        return;
    _arena.stopWaiting();
    View* hit = _canvas.hitTest(point);
    if (!hit || (event.angleDelta().isNull() && event.pixelDelta().isNull()))
        return;

    const QPointF steps = QPointF(event.angleDelta()) / QWheelEvent::DefaultDeltasPerStep;
    if (event.modifiers().testFlag(Qt::ControlModifier))
        return _mouseGestures.pinch(*hit, point, steps.x() + steps.y());
    if (event.modifiers().testFlag(Qt::ShiftModifier))
        return _mouseGestures.rotate(*hit, point, steps.x() + steps.y());

    // Only a touch pad that reports phases has pixel deltas worth trusting.
    const bool isSmooth = event.phase() != Qt::NoScrollPhase && !event.pixelDelta().isNull();
    const QPointF delta = isSmooth ? QPointF(event.pixelDelta()) * pointsPerPixel : steps * kPointsPerWheelStep;
    _mouseGestures.finishWheeling();
    while (hit && !hit->scrollByWheel(delta))
        hit = hit->superview();
}

View* InputRouter::startAfresh(QPointF point)
{
    _mouseGestures.finishWheeling();
    _arena.stopWaiting();
    _canvas.layoutIfNeeded();
    return _canvas.hitTest(point);
}

void InputRouter::press(int id, QPointF point)
{
    const Touch touch{id, id == kMouseID, point, point, point};
    if (!_touches.empty()) {
        if (_touches.front().isMouse)
            return;
        _touches.push_back(touch);
        return _arena.touchDown(std::vector(_touches));
    }

    View* hit = _canvas.hitTest(point);
    const bool mayRepeatTap = hit == _lastHit && QLineF(_lastPress, point).length() <= TapGesture::kFarthestRepeat;
    if (!mayRepeatTap || _mouseGestures.isWheeling())
        hit = startAfresh(point);
    if (!hit)
        return;

    _lastHit = hit;
    _lastPress = point;
    _touches.push_back(touch);
    _arena.open(*hit, touch);
}

bool InputRouter::setPosition(int id, QPointF point)
{
    const auto touch = std::ranges::find(_touches, id, &Touch::id);
    if (touch == _touches.end() || touch->position == point)
        return false;
    touch->previousPosition = std::exchange(touch->position, point);
    return true;
}

/// The arena gets copies throughout, since a handler may cancel all input.
void InputRouter::reportMoves()
{
    _arena.touchMoved(std::vector(_touches));
}

void InputRouter::release(int id)
{
    const std::vector<Touch> touches = _touches;
    const auto lifted = std::ranges::find(touches, id, &Touch::id);
    if (lifted == touches.end())
        return;
    _touches.erase(_touches.begin() + (lifted - touches.begin()));
    _arena.touchUp(touches, *lifted);
}

} // namespace UI
