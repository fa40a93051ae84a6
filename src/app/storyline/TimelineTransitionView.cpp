#include "app/storyline/TimelineTransitionView.h"

#include <QPainter>

void TimelineTransitionView::draw(QPainter& painter, const QRectF& dirty)
{
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setStops({{0, QColor(148, 86, 157)}, {1, QColor(114, 37, 131)}});
    painter.fillRect(dirty, gradient);
}
