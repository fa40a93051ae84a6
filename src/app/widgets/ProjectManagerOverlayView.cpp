#include "app/widgets/ProjectManagerOverlayView.h"

#include <QPainter>

ProjectManagerOverlayView::ProjectManagerOverlayView(const QRectF& frame)
    : View(frame)
{
    setInteractive(false);
}

void ProjectManagerOverlayView::draw(QPainter& painter, const QRectF& dirty)
{
    const auto shade = [](float alpha) { return QColor::fromRgbF(0, 0, 0, alpha); };
    QLinearGradient gradient(0.35 * width(), -0.15 * height(), 0.9 * width(), height());
    gradient.setStops({{0, shade(0.8f)}, {0.15, shade(0)}, {0.8, shade(0)}, {0.9, shade(0.4f)}, {1, shade(0.9f)}});
    painter.fillRect(dirty, gradient);
}
