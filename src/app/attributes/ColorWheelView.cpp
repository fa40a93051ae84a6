#include "app/attributes/ColorWheelView.h"

#include <QPainter>

ColorWheelView::ColorWheelView(QPointF origin, ColorWheelViewDelegate& delegate)
    : View({origin, QSizeF(kSize, kSize)})
    , _delegate(delegate)
{
    setObjectName("colorWheel");
}

void ColorWheelView::draw(QPainter& painter, const QRectF&)
{
    constexpr double kStraightDown = 270;
    constexpr double kThickness = 38;
    constexpr int kSectors = 6;

    QConicalGradient hues(bounds().center(), kStraightDown);
    for (int sector = 0; sector <= kSectors; ++sector)
        hues.setColorAt(double(sector) / kSectors, QColor::fromHsv(sector % kSectors * 360 / kSectors, 255, 255));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hues, kThickness));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bounds().center(), kRadius, kRadius);
}
