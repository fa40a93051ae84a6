#pragma once

#include "base/Timer.h"
#include "platform/ui/Theme.h"
#include "platform/ui/View.h"

namespace UI {

/// Turns while something takes its time, and is hidden otherwise. It fills its frame.
class Spinner : public View {
public:
    explicit Spinner(const QRectF& frame = {0, 0, 20, 20}, const QColor& color = Theme::kBrightText);

    bool isAnimating() const { return _animating; }
    void startAnimating() { setAnimating(true); }
    void stopAnimating() { setAnimating(false); }

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;
    void didMoveToWindow() override { updateTimer(); }

private:
    void setAnimating(bool animating);
    void updateTimer();

    QColor _color;
    bool _animating = false;
    int _step = 0;
    Base::Timer _timer;
};

} // namespace UI
