#include "platform/ui/Switch.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace UI {

namespace {

constexpr double kSlideSeconds = 0.15;
constexpr double kKnobMargin = 3;

} // namespace

Switch::Switch(QPointF origin)
    : Control({origin, kNaturalSize})
{
    connect(this, &Control::tapped, this, &Switch::toggle);
}

void Switch::setOn(bool on)
{
    if (std::exchange(_on, on) == on)
        return;
    _slide.stop();
    _knobPosition = on ? 1 : 0;
    setNeedsDisplay();
}

void Switch::toggle()
{
    _on = !_on;
    _slide.start(kSlideSeconds, [this, from = _knobPosition](double progress) {
        _knobPosition = std::lerp(from, _on ? 1.0 : 0.0, progress);
        setNeedsDisplay();
    });
    emit toggled(_on);
}

void Switch::draw(QPainter& painter, const QRectF&)
{
    const QRectF track = placeContent(kNaturalSize, bounds(), ContentMode::AspectFit);
    const double radius = track.height() / 2;
    QColor tint = Theme::kAccent;
    tint.setAlphaF(static_cast<float>(_knobPosition));

    painter.setOpacity(painter.opacity() * (isEnabled() ? 1 : Theme::kDisabledOpacity));
    painter.setPen(Qt::NoPen);
    for (const QColor& color : {Theme::kOutline, tint}) {
        painter.setBrush(color);
        painter.drawRoundedRect(track, radius, radius);
    }

    const QPointF knob(std::lerp(track.left() + radius, track.right() - radius, _knobPosition), track.center().y());
    painter.setBrush(isHighlighted() ? Theme::kText : Theme::kBrightText);
    painter.drawEllipse(knob, radius - kKnobMargin, radius - kKnobMargin);
}

} // namespace UI
