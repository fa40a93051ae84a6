#include "platform/ui/Slider.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace UI {

namespace {

constexpr QSizeF kPlainThumbSize(20, 20);

/// A slider is thin, so it also takes touches a little above and below it.
constexpr Insets kReach{-8, 0, -8, 0};

} // namespace

void Slider::setValue(double value)
{
    _value = std::isnan(value) ? _minimum : std::clamp(value, _minimum, _maximum);
    setNeedsDisplay();
}

void Slider::setRange(double minimum, double maximum)
{
    _minimum = minimum;
    _maximum = std::max(minimum, maximum);
    setValue(_value);
}

void Slider::setTrackImages(const Image& minimumSide, const Image& maximumSide)
{
    _track = {minimumSide, maximumSide};
    setNeedsDisplay();
}

void Slider::setThumbImage(const Image& image)
{
    _thumb = image;
    setNeedsDisplay();
}

QRectF Slider::thumbRect() const
{
    QSizeF size = _thumb.isNull() ? kPlainThumbSize : _thumb.size();
    size *= std::min(1.0, height() / size.height());
    const double fraction = _maximum > _minimum ? (_value - _minimum) / (_maximum - _minimum) : 0;
    return {QPointF(fraction * (width() - size.width()), (height() - size.height()) / 2), size};
}

bool Slider::containsPoint(QPointF point) const
{
    return kReach.shrink(bounds()).contains(point);
}

void Slider::touchesBegan(const Touch& touch)
{
    Control::touchesBegan(touch);
    if (!isTracking())
        return;

    const double x = touch.locationIn(this).x();
    const QRectF thumb = thumbRect();
    const bool isOnThumb = std::abs(x - thumb.center().x()) <= thumb.width() * (touch.isMouse ? 0.5 : 1);
    _grabOffset = isOnThumb ? x - thumb.center().x() : 0;
    if (!isOnThumb)
        moveThumbTo(x);
}

void Slider::touchesMoved(const Touch& touch)
{
    if (isTracking() && isEnabled())
        moveThumbTo(touch.locationIn(this).x() - _grabOffset);
}

void Slider::moveThumbTo(double centerX)
{
    const double thumbWidth = thumbRect().width();
    const double previous = _value;
    setValue(std::lerp(_minimum, _maximum, (centerX - thumbWidth / 2) / std::max(1.0, width() - thumbWidth)));
    if (_value != previous)
        emit valueChanged(_value);
}

void Slider::draw(QPainter& painter, const QRectF&)
{
    const QRectF thumb = thumbRect();
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * (isEnabled() ? 1 : Theme::kDisabledOpacity));
    _track.draw(painter, Insets{0, 2, 0, 2}.shrink(bounds()), thumb.center().x());

    if (!_thumb.isNull())
        return _thumb.draw(painter, thumb);
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(!isEnabled() ? Theme::gray(96) : isHighlighted() ? Theme::kAccent : Theme::kBrightText);
    painter.drawEllipse(thumb);
}

} // namespace UI
