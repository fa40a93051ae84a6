#pragma once

#include "platform/media/Bitmap.h"

#include <QImage>

#include <vector>

namespace AV {

/// Shrinks a picture that arrives a band of rows at a time, from top to bottom, so that only the result and one band
/// need be held. Each pixel of the result is the mean of the source pixels that fall within it, which keeps edges
/// sharp. Pixels are four bytes, each averaged on its own: premultiplied colours stay premultiplied. One thread.
class BandReducer {
public:
    /// `result` is no larger than `source` either way. A null result where its pixels could not be had.
    BandReducer(PixelSize source, PixelSize result, QImage::Format format);

    /// The next `rows` rows of the source, `source.width` pixels each, one after the other.
    void Add(const uint8_t* pixels, int rows);
    /// The result, once every row of the source has been added.
    QImage Result() const { return _result; }

private:
    void AddRow(const uint8_t* row);
    void FinishRow();

    static constexpr int kChannels = 4;

    const PixelSize _source;
    QImage _result;
    std::vector<int> _firstColumns; ///< Of the source, for each column of the result, and one past the last.
    std::vector<uint64_t> _sums;    ///< Of the source rows added to the current row of the result, per channel.
    int _sourceRow = 0;             ///< The next to be added.
    int _rowsInSums = 0;
    int _resultRow = 0; ///< The one being summed.
};

} // namespace AV
