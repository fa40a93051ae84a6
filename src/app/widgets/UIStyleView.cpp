#include "app/widgets/UIStyleView.h"

#include "platform/ui/Theme.h"

#include <QPainter>

namespace {

constexpr QColor kGround = UI::Theme::gray(48);

} // namespace

UIStyleView::UIStyleView(ViewStyle viewStyle)
    : _viewStyle(viewStyle)
{
    setBackgroundColor(viewStyle == DashedOutline ? Qt::transparent : kGround);
}

void UIStyleView::draw(QPainter& painter, const QRectF&)
{
    if (_viewStyle == DashedOutline) {
        drawDashedOutline(painter);
        return;
    }
    if (_viewStyle == Shaded) {
        QLinearGradient gradient(bounds().topLeft(), bounds().topRight());
        gradient.setStops({{0, QColor::fromRgbF(0.14f, 0.14f, 0.14f)}, {1, QColor::fromRgbF(0.09f, 0.09f, 0.09f)}});
        painter.fillRect(bounds(), gradient);
    }
    painter.setPen(QPen(kGround, 1));
    painter.drawRect(bounds());
}

void UIStyleView::drawDashedOutline(QPainter& painter) const
{
    constexpr double kLineWidth = 4;
    constexpr double kRadius = 7;

    // A pen measures its dashes in line widths.
    QPen pen(Qt::white, kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({6 / kLineWidth, 4 / kLineWidth});
    painter.setPen(pen);
    painter.drawRoundedRect(bounds(), kRadius, kRadius);
}
