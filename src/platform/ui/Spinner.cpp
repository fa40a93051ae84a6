#include "platform/ui/Spinner.h"

#include <QPainter>

namespace UI {

namespace {

constexpr int kSpokes = 12;

} // namespace

Spinner::Spinner(const QRectF& frame, const QColor& color)
    : View(frame)
    , _color(color)
{
    setInteractive(false);
    setHidden(true);
}

void Spinner::setAnimating(bool animating)
{
    _animating = animating;
    setHidden(!animating);
    updateTimer();
}

void Spinner::updateTimer()
{
    if (!_animating || !isInWindow())
        return _timer.Stop();
    if (_timer.IsRunning())
        return;

    _timer.StartRepeating(1.0 / kSpokes, [this] {
        _step = (_step + 1) % kSpokes;
        setNeedsDisplay();
    });
}

void Spinner::draw(QPainter& painter, const QRectF&)
{
    const double radius = std::min(width(), height()) / 2;
    const double opacity = painter.opacity();
    painter.translate(bounds().center());
    painter.rotate(360.0 * _step / kSpokes);
    painter.setPen(QPen(_color, radius * 0.17, Qt::SolidLine, Qt::RoundCap));

    for (int spoke = 1; spoke <= kSpokes; ++spoke) {
        painter.rotate(360.0 / kSpokes);
        painter.setOpacity(opacity * std::lerp(0.15, 1.0, double(spoke) / kSpokes));
        painter.drawLine(QLineF(0, -radius * 0.52, 0, -radius * 0.88));
    }
}

} // namespace UI
