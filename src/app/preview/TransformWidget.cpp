#include "app/preview/TransformWidget.h"

#include <QPainter>
#include <QPainterPath>

using IMGEngine::Bounds;

namespace {

/// The parts of a centre line that are drawn, as fractions of its length.
using Dashes = std::array<std::pair<double, double>, 4>;
constexpr Dashes kHorizontalDashes{{{0, 0.03}, {0.052, 0.44}, {0.56, 0.948}, {0.97, 1}}};
constexpr Dashes kVerticalDashes{{{0, 0.05}, {0.09, 0.4}, {0.6, 0.91}, {0.95, 1}}};

/// By style.
constexpr QColor kColors[] = {{}, {255, 160, 14, 128}, {0, 0, 255, 128}, {0, 255, 0, 128}, {255, 0, 0, 128}};

void addDashes(QPainterPath& path, const QLineF& line, const Dashes& dashes)
{
    for (const auto& [from, to] : dashes) {
        path.moveTo(line.pointAt(from));
        path.lineTo(line.pointAt(to));
    }
}

} // namespace

TransformWidget::TransformWidget()
{
    setObjectName("transformOverlay");
    setInteractive(false);
    setHidden(true);
}

void TransformWidget::outline(const Bounds& bounds, Style style)
{
    setHidden(false);
    if (bounds == _bounds && style == _style)
        return;
    _bounds = bounds;
    _style = style;
    setNeedsDisplay();
}

QPointF TransformWidget::pointAt(Bounds::PointIndex index) const
{
    return {width() * _bounds.points[index].x, height() * _bounds.points[index].y};
}

void TransformWidget::draw(QPainter& painter, const QRectF&)
{
    if (_style == None)
        return;

    QPainterPath path;
    path.addPolygon(QPolygonF{pointAt(Bounds::TopLeft), pointAt(Bounds::TopRight), pointAt(Bounds::BottomRight),
                              pointAt(Bounds::BottomLeft)});
    path.closeSubpath();
    addDashes(path, {pointAt(Bounds::MiddleLeft), pointAt(Bounds::MiddleRight)}, kHorizontalDashes);
    addDashes(path, {pointAt(Bounds::TopCenter), pointAt(Bounds::BottomCenter)}, kVerticalDashes);

    const double span = std::abs(_bounds.points[Bounds::TopRight].x - _bounds.points[Bounds::TopLeft].x);
    if (_style == Editing) {
        const QPointF corner = pointAt(Bounds::Center) - span * QPointF(0.04 * width(), 0.07 * height());
        path.addEllipse(QRectF(corner, QSizeF(1, 1) * 0.08 * span * width()));
    }

    const double innerWidth = std::max(1.0, 4 * span);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path,
                       QPen(QColor(0, 0, 0, 128), std::max(6 * span, innerWidth + 2), Qt::SolidLine, Qt::SquareCap));
    painter.strokePath(path, QPen(kColors[_style], innerWidth, Qt::SolidLine, Qt::FlatCap));
}
