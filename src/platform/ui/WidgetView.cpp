#include "platform/ui/WidgetView.h"

#include "base/Clock.h"
#include "platform/ui/TapGesture.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QWidget>

namespace UI {

WidgetView::WidgetView(std::unique_ptr<QWidget> widget, const QRectF& frame)
    : View(frame)
    , _proxy(std::make_unique<QGraphicsProxyWidget>(&graphicsItem()))
{
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->setMinimumSize(1, 1);
    _proxy->setWidget(widget.release());
}

WidgetView::~WidgetView() = default;

QWidget& WidgetView::widget() const
{
    return *_proxy->widget();
}

void WidgetView::layoutSubviews()
{
    _proxy->setGeometry(widgetRect());
}

void WidgetView::didMoveToWindow()
{
    if (!isFirstResponder())
        return;
    if (isInWindow())
        return takeKeyboard();

    const QSignalBlocker silence(this);
    resignFirstResponder();
}

void WidgetView::didBecomeFirstResponder()
{
    takeKeyboard();
}

/// Input methods and the caret follow the widget's own focus, keys that of the proxy.
void WidgetView::takeKeyboard()
{
    _proxy->setFocus();
    if (!widget().focusWidget())
        widget().setFocus();
}

void WidgetView::didResignFirstResponder()
{
    _proxy->clearFocus();
}

QWidget& WidgetView::widgetAt(QPointF point) const
{
    QWidget* child = widget().childAt((point - _proxy->pos()).toPoint());
    return child ? *child : widget();
}

void WidgetView::touchesBegan(const Touch& touch)
{
    becomeFirstResponder();
    takeKeyboard();
    _pressedWidget = &widgetAt(touch.locationIn(this));
    _pressedWidget->setFocus(Qt::MouseFocusReason);

    const double now = Base::Clock::Now();
    const bool isRepeat = now - std::exchange(_lastPressTime, now) < TapGesture::kLongestPause;
    sendMouseEvent(isRepeat ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, touch);
}

void WidgetView::touchesMoved(const Touch& touch)
{
    sendMouseEvent(QEvent::MouseMove, touch);
}

void WidgetView::touchesEnded(const Touch& touch)
{
    sendMouseEvent(QEvent::MouseButtonRelease, touch);
    _pressedWidget = nullptr;
}

void WidgetView::sendMouseEvent(QEvent::Type type, const Touch& touch)
{
    if (!_pressedWidget)
        return;
    const QPointF point = _pressedWidget->mapFrom(&widget(), touch.locationIn(this) - _proxy->pos());
    QMouseEvent event(
        type, point, _pressedWidget->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, QApplication::keyboardModifiers());
    QApplication::sendEvent(_pressedWidget, &event);
}

bool WidgetView::scrollByWheel(QPointF delta)
{
    constexpr double kAnglePerPoint = 2;

    QWidget& target = widgetAt(bounds().center());
    const QPointF point = target.rect().center();
    QWheelEvent event(point, target.mapToGlobal(point), {}, (delta * kAnglePerPoint).toPoint(), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
    return true;
}

} // namespace UI
