#include "app/widgets/RoundedCornerBarView.h"

#include <QPainter>
#include <QPainterPath>

RoundedCornerBarView::RoundedCornerBarView(const QRectF& frame, const Style& style)
    : View(frame)
    , _style(style)
{
}

void RoundedCornerBarView::setStyle(const Style& style)
{
    _style = style;
    setNeedsDisplay();
}

QPainterPath RoundedCornerBarView::outline() const
{
    struct Corner {
        bool isRounded;
        QPointF point;
        QPointF inwards;
        double startAngle;
    };
    const QRectF rect = bounds();
    const Corner corners[] = {
        {_style.topLeft, rect.topLeft(), {1, 1}, 180},
        {_style.topRight, rect.topRight(), {-1, 1}, 90},
        {_style.bottomRight, rect.bottomRight(), {-1, -1}, 0},
        {_style.bottomLeft, rect.bottomLeft(), {1, -1}, 270},
    };
    const double radius = static_cast<int8_t>(static_cast<int>(_style.cornerRadius));

    QPainterPath path({rect.left(), rect.center().y()});
    for (const Corner& corner : corners) {
        if (corner.isRounded && radius > 0) {
            const QRectF circle = UI::centeredRect({2 * radius, 2 * radius}, corner.point + corner.inwards * radius);
            path.arcTo(circle, corner.startAngle, -90);
        } else {
            path.lineTo(corner.point);
        }
    }
    path.closeSubpath();
    return path;
}

void RoundedCornerBarView::draw(QPainter& painter, const QRectF&)
{
    QLinearGradient gradient(bounds().topLeft(), bounds().bottomLeft());
    gradient.setStops({{0, _style.startColor}, {1, _style.endColor}});

    const QPainterPath path = outline();
    painter.fillPath(path, gradient);
    if (_style.borderSize > 0)
        painter.strokePath(path, QPen(_style.borderColor, _style.borderSize));
}
