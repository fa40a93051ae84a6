#include "app/storyline/StoryboardLayout.h"

#include "app/globals/LayoutMetrics.h"
#include "app/storyline/Clips.h"

#include <cmath>

StoryboardLayout::StoryboardLayout(const TimelineModel::ITrack& track, QSizeF tileSize)
    : _step(tileSize.width() + kSpacing)
{
    constexpr double kTop = 5;
    const QSizeF small = tileSize * LayoutMetrics::transitionSizeMultiplier();
    const QRectF clipTile({0, kTop}, tileSize);
    const QRectF transitionTile(0, std::floor(clipTile.center().y() - small.height() / 2), std::floor(small.width()),
                                std::floor(small.height()));

    for (long index = 0; index < track.GetClipCount(); ++index) {
        const QRectF& tile = isTransition(track.GetClip(index)) ? transitionTile : clipTile;
        _clipRects.push_back(tile.translated(_contentWidth, 0));
        _contentWidth += tile.width() + kSpacing;
    }
}

long StoryboardLayout::getClipIndexByPosition(double x) const
{
    if (count() > 0 && x < rect(0).left())
        return ClipPosition::kBeforeFirst;

    // A transition answers for a full step as well, and so for the beginning of the clip after it.
    const auto tile = std::ranges::partition_point(_clipRects, [&](const QRectF& r) { return r.left() + _step <= x; });
    return tile == _clipRects.end() ? ClipPosition::kAfterLast : tile - _clipRects.begin();
}

ClipPosition StoryboardLayout::getClipPositionByLocation(double x) const
{
    if (count() > 0 && x < rect(0).left())
        return {ClipPosition::kBeforeFirst};
    const auto tile =
        std::ranges::partition_point(_clipRects, [&](const QRectF& r) { return r.right() + kSpacing <= x; });
    if (tile == _clipRects.end())
        return {ClipPosition::kAfterLast};

    const long index = tile - _clipRects.begin();
    const double thirds = 3 * (x - tile->left()) / tile->width();
    if (thirds < 2)
        return {index, thirds < 1};
    return {has(index + 1) ? index + 1 : ClipPosition::kAfterLast};
}
