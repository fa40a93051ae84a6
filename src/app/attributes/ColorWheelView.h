#pragma once

#include "platform/ui/View.h"

class ColorWheelViewDelegate {
public:
    virtual void handleTouchesBegan(const UI::Touch& touch) = 0;
    virtual void handleTouchesMoved(const UI::Touch& touch) = 0;
    virtual void handleTouchesEnded(const UI::Touch& touch) = 0;
    virtual void handleTouchesCancelled(const UI::Touch& touch) = 0;

protected:
    ~ColorWheelViewDelegate() = default;
};

/// A ring of all hues: red straight below the centre, and growing from there towards the right.
class ColorWheelView : public UI::View {
public:
    static constexpr double kSize = 200;
    /// Of the ring's middle line.
    static constexpr double kRadius = 80;

    ColorWheelView(QPointF origin, ColorWheelViewDelegate& delegate);

    void touchesBegan(const UI::Touch& touch) override { _delegate.handleTouchesBegan(touch); }
    void touchesMoved(const UI::Touch& touch) override { _delegate.handleTouchesMoved(touch); }
    void touchesEnded(const UI::Touch& touch) override { _delegate.handleTouchesEnded(touch); }
    void touchesCancelled(const UI::Touch& touch) override { _delegate.handleTouchesCancelled(touch); }

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    ColorWheelViewDelegate& _delegate;
};
