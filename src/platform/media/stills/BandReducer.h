#pragma once

#include "platform/media/Bitmap.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace AV {

/// Shrinks a picture that arrives a band of rows at a time, from top to bottom, so that only the result and one band
/// need be held. Each pixel of the result is the mean of the source pixels that fall within it, which keeps edges
/// sharp. Pixels are four bytes, each averaged on its own: premultiplied colours stay premultiplied. One thread.
class BandReducer {
public:
    /// `result` is no larger than `source` either way. `kept`, in pixels of `result`, is the part of it that is made,
    /// the whole where it is empty; the source pixels that fall outside it are never read. A null result where its
    /// pixels could not be had.
    BandReducer(PixelSize source, PixelSize result, QImage::Format format, QRect kept = {});

    /// The source pixels that fall within the kept part of the result: the rows that are added, and the columns of
    /// them that are read.
    QRect Needed() const { return _needed; }
    /// The next `rows` rows of the source, `source.width` pixels each, one after the other, from the top of
    /// `Needed()`. Rows below it are passed over.
    void Add(const uint8_t* pixels, int rows);
    /// The kept part of the result, once every needed row of the source has been added.
    QImage Result() const { return _result; }

private:
    void AddRow(const uint8_t* row);
    void FinishRow();

    static constexpr int kChannels = 4;

    const PixelSize _source;
    const int _reducedHeight; ///< Of the whole result, of which the kept part is cut.
    const QRect _kept;
    QRect _needed;
    QImage _result;
    std::vector<int> _firstColumns; ///< Of the source, for each kept column of the result, and one past the last.
    std::vector<uint64_t> _sums;    ///< Of the source rows added to the current row of the result, per channel.
    int _sourceRow = 0;             ///< The next to be added.
    int _rowsInSums = 0;
    int _resultRow = 0; ///< The one being summed, in the whole result.
};

} // namespace AV
