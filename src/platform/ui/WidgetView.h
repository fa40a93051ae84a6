#pragma once

#include "platform/ui/View.h"

#include <QEvent>
#include <QPointer>

class QGraphicsProxyWidget;
class QWidget;

namespace UI {

/// Holds a Qt widget, scaled and turned with the canvas. Touches reach it as mouse events, and it has the keyboard
/// while this view is the first responder, which a touch makes it.
class WidgetView : public View {
public:
    explicit WidgetView(std::unique_ptr<QWidget> widget, const QRectF& frame = {});
    ~WidgetView() override;

    QWidget& widget() const;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override { touchesEnded(touch); }
    bool scrollByWheel(QPointF delta) override;
    bool yieldsTo(const Gesture&) const override { return false; }
    bool canBecomeFirstResponder() const override { return true; }

protected:
    /// Where the widget lies in the bounds.
    virtual QRectF widgetRect() const { return bounds(); }

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    void takeKeyboard();
    void sendMouseEvent(QEvent::Type type, const Touch& touch);
    QWidget& widgetAt(QPointF point) const;

    std::unique_ptr<QGraphicsProxyWidget> _proxy;
    QPointer<QWidget> _pressedWidget;
    double _lastPressTime = -1;
};

} // namespace UI
