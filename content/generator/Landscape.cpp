#include "generator/Landscape.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace Content {

namespace {

QPainterPath Ridge(double level, double phase)
{
    constexpr int kSteps = 120;
    QPainterPath ridge({0, 1});
    for (int step = 0; step <= kSteps; ++step) {
        const double x = double(step) / kSteps;
        ridge.lineTo(x, level + 0.045 * std::sin(6 * x + phase) + 0.018 * std::sin(14 * x + 2 * phase));
    }
    ridge.lineTo(1, 1);
    return ridge;
}

} // namespace

QImage Landscape::Paint(QSize size) const
{
    constexpr double kSunRadius = 0.1;
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.scale(picture.width(), picture.height());

    QLinearGradient sky(0, 0, 0, 0.65);
    sky.setStops({{0, zenith}, {1, horizon}});
    painter.fillRect(QRectF(0, 0, 1, 1), sky);
    painter.setBrush(QColor(sun));
    painter.drawEllipse(sunCentre, kSunRadius * picture.height() / picture.width(), kSunRadius);
    for (int row = 0; row < std::ssize(hills); ++row)
        painter.fillPath(Ridge(0.6 + 0.12 * row, phase + 1.9 * row), QColor(hills[row]));
    return picture;
}

} // namespace Content
