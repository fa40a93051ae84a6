#include "platform/ui/TrackImages.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace UI {

namespace {

constexpr double kLineWidth = 4;

void drawSide(QPainter& painter, const QRectF& area, const QRectF& side, const Image& image, const QColor& color)
{
    const double height = std::min(image.isNull() ? kLineWidth : image.size().height(), area.height());
    const QRectF bar = centeredRect({area.width(), height}, area.center());

    painter.save();
    painter.setClipRect(side, Qt::IntersectClip);
    if (image.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(bar, height / 2, height / 2);
    } else {
        image.draw(painter, bar);
    }
    painter.restore();
}

} // namespace

void TrackImages::draw(QPainter& painter, const QRectF& area, double splitX) const
{
    drawSide(painter, area, {QPointF(splitX, area.top()), area.bottomRight()}, empty, Theme::kOutline);
    if (splitX > area.left())
        drawSide(painter, area, {area.topLeft(), QPointF(splitX, area.bottom())}, filled, Theme::kAccent);
}

} // namespace UI
