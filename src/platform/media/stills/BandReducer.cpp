#include "platform/media/stills/BandReducer.h"

#include <cassert>

namespace AV {
namespace {

/// The first of the `source` positions that fall within position `at` of `result` or after it: source position p
/// falls within p * result / source.
int FirstSourceOf(int at, int source, int result)
{
    return int((int64_t(at) * source + result - 1) / result);
}

} // namespace

BandReducer::BandReducer(PixelSize source, PixelSize result, QImage::Format format, QRect kept)
    : _source(source)
    , _reducedHeight(result.height)
    , _kept(kept.isEmpty() ? QRect(0, 0, result.width, result.height) : kept)
    , _result(_kept.width(), _kept.height(), format)
    , _firstColumns(size_t(_kept.width()) + 1)
    , _sums(size_t(_kept.width()) * kChannels)
{
    assert(result.width <= source.width && result.height <= source.height && !result.IsEmpty());
    assert(QRect(0, 0, result.width, result.height).contains(_kept));
    for (size_t column = 0; column < _firstColumns.size(); ++column)
        _firstColumns[column] = FirstSourceOf(_kept.left() + int(column), source.width, result.width);
    const int top = FirstSourceOf(_kept.top(), source.height, result.height);
    const int end = FirstSourceOf(_kept.bottom() + 1, source.height, result.height);
    _needed = QRect(_firstColumns.front(), top, _firstColumns.back() - _firstColumns.front(), end - top);
    _sourceRow = top;
    _resultRow = _kept.top();
}

void BandReducer::Add(const uint8_t* pixels, int rows)
{
    if (_result.isNull())
        return;
    const size_t stride = size_t(_source.width) * kChannels;
    for (int row = 0; row < rows && _sourceRow <= _needed.bottom(); ++row)
        AddRow(pixels + size_t(row) * stride);
}

void BandReducer::AddRow(const uint8_t* row)
{
    const int resultRow = int(int64_t(_sourceRow) * _reducedHeight / _source.height);
    if (resultRow != _resultRow)
        FinishRow();
    _resultRow = resultRow;

    // Pixel by pixel, the only test is where the column ends, so that a row costs little more than its reading.
    const int* ends = _firstColumns.data() + 1;
    uint64_t* sums = _sums.data();
    const uint8_t* pixel = row + size_t(_needed.left()) * kChannels;
    for (int column = 0; column < _kept.width(); ++column) {
        const uint8_t* end = row + size_t(ends[column]) * kChannels;
        uint64_t red = 0, green = 0, blue = 0, alpha = 0;
        for (; pixel < end; pixel += kChannels) {
            red += pixel[0];
            green += pixel[1];
            blue += pixel[2];
            alpha += pixel[3];
        }
        sums[0] += red;
        sums[1] += green;
        sums[2] += blue;
        sums[3] += alpha;
        sums += kChannels;
    }
    ++_rowsInSums;
    ++_sourceRow;
    if (_sourceRow > _needed.bottom())
        FinishRow();
}

void BandReducer::FinishRow()
{
    uint8_t* pixels = _result.scanLine(_resultRow - _kept.top());
    for (int column = 0; column < _kept.width(); ++column) {
        const uint64_t count =
            uint64_t(_firstColumns[size_t(column) + 1] - _firstColumns[size_t(column)]) * _rowsInSums;
        for (int channel = 0; channel < kChannels; ++channel) {
            uint64_t& sum = _sums[size_t(column) * kChannels + size_t(channel)];
            pixels[column * kChannels + channel] = uint8_t((sum + count / 2) / count);
            sum = 0;
        }
    }
    _rowsInSums = 0;
}

} // namespace AV
