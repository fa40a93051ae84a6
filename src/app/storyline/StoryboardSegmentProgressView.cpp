#include "app/storyline/StoryboardSegmentProgressView.h"

#include "platform/ui/Theme.h"

#include <QPainter>
#include <QPainterPath>

void StoryboardSegmentProgressView::draw(QPainter& painter, const QRectF&)
{
    constexpr double kRadius = 8;
    constexpr double kLeg = 5;

    QPainterPath topLeft({kRadius + kLeg, 0});
    topLeft.arcTo(0, 0, 2 * kRadius, 2 * kRadius, 90, 90);
    topLeft.lineTo(0, kRadius + kLeg);

    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            const QTransform mirror(right ? -1 : 1, 0, 0, bottom ? -1 : 1, right ? width() : 0, bottom ? height() : 0);
            painter.strokePath(mirror.map(topLeft), QPen(UI::Theme::kAccent, 3, Qt::SolidLine, Qt::FlatCap));
        }
    }
}
