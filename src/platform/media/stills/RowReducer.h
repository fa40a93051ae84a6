#pragma once

#include "platform/media/Bitmap.h"

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace AV {

/// Shrinks a picture whose rows arrive one at a time, whole or as a regular grid of their pixels, in any order: from
/// top to bottom, or in passes over the whole picture as interlaced PNG and GIF store them. Only the result and the
/// sums of the rows of it that are still being filled are held. Each pixel of the result is the mean of the source
/// pixels that fall within it, which keeps edges sharp. Pixels are four bytes, each averaged on its own: premultiplied
/// colours stay premultiplied.
///
/// What its callers ask of it is checked in every build: a result larger than the source, a row or column outside
/// it, or a pixel added twice fails the picture, with a reason, rather than the program. For that it records which
/// pixels were added to each source row while the row of the result that it falls in is filled: a few bytes for each
/// time that pixels are added. One thread.
class RowReducer {
public:
    /// `result` is no larger than `source` either way. `kept`, in pixels of `result`, is the part of it that is made,
    /// the whole where it is empty; the source pixels that fall outside it are never read.
    RowReducer(PixelSize source, PixelSize result, QImage::Format format, QRect kept = {});

    /// The memory of the sums while rows are added, in bytes, for a kept part of `kept` pixels: where they come from
    /// top to bottom, one row of the result is filled at a time; in passes, all of them are. The record of what was
    /// added comes on top: 16 bytes for each time that pixels are added to a row that is still filled.
    static int64_t SumBytes(PixelSize kept, bool isInOrder);

    /// The source pixels that fall within the kept part of the result: the rows that are used, and the columns of
    /// them that are read.
    QRect Needed() const { return _needed; }

    /// `count` pixels of source row `y`, the first at column `x` and each `step` columns after the one before. Rows
    /// and columns outside `Needed()` are passed over. False, from then on, once the picture has failed.
    bool Add(int y, const uint8_t* pixels, int x, int step, int count);
    /// Whole rows of the source, `source.width` pixels each, one after the other, from row `y`.
    bool AddRows(int y, const uint8_t* pixels, int rows);

    /// The kept part of the result, once every needed pixel of the source has been added; null before then, where
    /// its pixels could not be had or where the picture has failed.
    QImage Result() const;
    /// Why the picture failed; empty where it has not.
    const std::string& Error() const { return _error; }

private:
    static constexpr int kChannels = 4;

    /// Pixels added to source row `y`: `count` of them from column `start`, every `step` columns.
    struct Run {
        int y = 0;
        int start = 0;
        int step = 1;
        int count = 0;

        int Last() const { return start + (count - 1) * step; }
        bool SharesAPixelWith(const Run& other) const;
    };

    bool Fail(std::string reason);
    /// The first of the source pixels of a row added at `x`, every `step` columns, that lies at `column` or after it.
    static int FirstPixelFrom(int column, int x, int step);
    void FinishRow(int keptRow);

    const PixelSize _source;
    const PixelSize _reduced; ///< The whole result, of which the kept part is cut.
    const QRect _kept;
    QRect _needed;
    QImage _result;
    std::vector<int> _firstColumns; ///< Of the source, for each kept column of the result, and one past the last.
    /// For each kept row of the result, the sums per channel of the source pixels added to it so far; empty before
    /// the first is added and once the row is made.
    std::vector<std::vector<uint64_t>> _sums;
    /// For each kept row of the result, the needed source pixels added to it so far; empty once the row is made.
    std::vector<std::vector<Run>> _added;
    std::vector<int64_t> _pixelsLeft; ///< For each kept row of the result, the source pixels still to be added.
    int _rowsLeft = 0;                ///< Of the kept part, not yet made.
    std::string _error;
};

} // namespace AV
