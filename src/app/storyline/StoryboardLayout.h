#pragma once

#include "app/globals/Handles.h"

#include <QRectF>

#include <vector>

/// A place on the storyboard: the gap before the clip at `index`, or without `insert` the middle of that clip.
struct ClipPosition {
    static constexpr long kAfterLast = -1;
    static constexpr long kBeforeFirst = -2;

    long index = kAfterLast;
    bool insert = true;

    bool operator==(const ClipPosition&) const = default;
};

/// Where the storyboard's tiles lie in its content, so that finding one does not touch the model.
class StoryboardLayout {
public:
    static constexpr double kSpacing = 4;

    StoryboardLayout() = default;
    StoryboardLayout(const TimelineModel::ITrack& track, QSizeF tileSize);

    long count() const { return static_cast<long>(_clipRects.size()); }
    bool has(long index) const { return index >= 0 && index < count(); }
    /// Empty for an index out of range.
    QRectF rect(long index) const { return has(index) ? _clipRects[static_cast<size_t>(index)] : QRectF(); }
    double contentWidth() const { return _contentWidth; }
    /// From one full tile to the next.
    double step() const { return _step; }

    /// Of the tile at `x`, or else one of the two special indexes of `ClipPosition`.
    long getClipIndexByPosition(double x) const;
    /// A tile's outer thirds count as the gaps beside it.
    ClipPosition getClipPositionByLocation(double x) const;

private:
    std::vector<QRectF> _clipRects;
    double _contentWidth = kSpacing;
    double _step = 0;
};
