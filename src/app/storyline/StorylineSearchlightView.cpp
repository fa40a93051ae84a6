#include "app/storyline/StorylineSearchlightView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kRadius = 5;
constexpr QColor kClipColor{84, 132, 144, 153};
constexpr QColor kTransitionColor{138, 84, 146, 153};

/// Continues the path to `to` by a sideways step near `anchor`. Steps to the right lie a point above it and steps to
/// the left a point below, so that the band is two points thick where both sides run along it.
void addSide(QPainterPath& path, QPointF to, double anchor)
{
    const QPointF from = path.currentPosition();
    if (std::abs(to.x() - from.x()) > kRadius) {
        const double y = anchor + (from.x() < to.x() ? -1 : 1);
        const double across = std::copysign(std::min(kRadius, std::abs(to.x() - from.x()) / 2), to.x() - from.x());
        const double down = std::copysign(kRadius, to.y() - from.y());
        path.lineTo(from.x(), y - down);
        path.quadTo(from.x(), y, from.x() + across, y);
        path.lineTo(to.x() - across, y);
        path.quadTo(to.x(), y, to.x(), y + down);
    }
    path.lineTo(to);
}

} // namespace

StorylineSearchlightView::StorylineSearchlightView()
{
    setObjectName("searchlight");
    setInteractive(false);
}

void StorylineSearchlightView::update(const QLineF& top, const QLineF& bottom, LibraryModel::AssetType assetType)
{
    updateWithTopLeft(top.p1(), top.p2());
    updateWithBottomLeft(bottom.p1(), bottom.p2());
    _assetType = assetType;
    setNeedsDisplay();
}

void StorylineSearchlightView::draw(QPainter& painter, const QRectF&)
{
    // A bar may end millions of points away, further than the rasteriser reaches.
    const auto near = [this](QPointF point) {
        return QPointF(std::clamp(point.x(), -width(), 2 * width()), point.y());
    };

    QPainterPath band(near(_top.p1()));
    band.lineTo(near(_top.p2()));
    addSide(band, near(_bottom.p2()), _anchor);
    band.lineTo(near(_bottom.p1()));
    addSide(band, near(_top.p1()), _anchor);
    band.setFillRule(Qt::WindingFill);
    painter.fillPath(band, _assetType == LibraryModel::atVTransition ? kTransitionColor : kClipColor);
}
