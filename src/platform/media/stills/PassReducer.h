#pragma once

#include "platform/media/Bitmap.h"

#include <QImage>

#include <vector>

namespace AV {

/// Shrinks a picture whose pixels arrive in passes, each a regular grid over the whole picture (as interlaced PNG
/// stores them), so that only the result and one sum for each of its samples need be held. Each pixel of the result
/// is the mean of the source pixels that fall within it, as `BandReducer` makes it. Pixels are four bytes, each
/// averaged on its own: premultiplied colours stay premultiplied. One thread.
class PassReducer {
public:
    /// The most source pixels that one pixel of the result may stand for, so that its sums fit 32 bits.
    static constexpr int64_t kMostPixelsPerResultPixel = int64_t(1) << 24;

    /// `result` is no larger than `source` either way, and small enough to be held as sums. A null result where its
    /// pixels could not be had.
    PassReducer(PixelSize source, PixelSize result, QImage::Format format);

    /// `count` pixels of source row `y`, the first at column `x` and each `step` columns after the one before.
    void Add(const uint8_t* pixels, int y, int x, int step, int count);
    /// The result, once every pixel of the source has been added.
    QImage Result();

private:
    static constexpr int kChannels = 4;

    /// Where source positions `0` to `length` fall in a result of `reduced` positions: the first of each, and one past
    /// the last.
    static std::vector<int> FirstPositions(int length, int reduced);

    const int _sourceHeight;
    QImage _result;
    std::vector<int> _firstColumns; ///< Of the source, for each column of the result, and one past the last.
    std::vector<int> _firstRows;    ///< The same for rows.
    std::vector<int> _columnOf;     ///< The result's column for each source column.
    std::vector<uint32_t> _sums;    ///< For each sample of the result.
};

} // namespace AV
