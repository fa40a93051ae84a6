#include "platform/media/stills/BandReducer.h"

#include <cassert>

namespace AV {

BandReducer::BandReducer(PixelSize source, PixelSize result, QImage::Format format)
    : _source(source)
    , _result(result.width, result.height, format)
    , _firstColumns(size_t(result.width) + 1)
    , _sums(size_t(result.width) * kChannels)
{
    assert(result.width <= source.width && result.height <= source.height && !result.IsEmpty());
    // Source column x falls within column x * result / source of the result.
    for (size_t column = 0; column < _firstColumns.size(); ++column)
        _firstColumns[column] = int((int64_t(column) * source.width + result.width - 1) / result.width);
}

void BandReducer::Add(const uint8_t* pixels, int rows)
{
    if (_result.isNull())
        return;
    const size_t stride = size_t(_source.width) * kChannels;
    for (int row = 0; row < rows && _sourceRow < _source.height; ++row)
        AddRow(pixels + size_t(row) * stride);
}

void BandReducer::AddRow(const uint8_t* row)
{
    const int resultRow = int(int64_t(_sourceRow) * _result.height() / _source.height);
    if (resultRow != _resultRow)
        FinishRow();
    _resultRow = resultRow;

    // The cost of every source pixel: the sums of its four bytes are kept apart, out of memory, and each is added by
    // hand.
    const int* firstColumns = _firstColumns.data();
    uint64_t* sums = _sums.data();
    for (int column = 0; column < _result.width(); ++column, sums += kChannels) {
        uint64_t sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
        const uint8_t* end = row + size_t(firstColumns[column + 1]) * kChannels;
        for (const uint8_t* pixel = row + size_t(firstColumns[column]) * kChannels; pixel < end; pixel += kChannels) {
            sum0 += pixel[0];
            sum1 += pixel[1];
            sum2 += pixel[2];
            sum3 += pixel[3];
        }
        sums[0] += sum0;
        sums[1] += sum1;
        sums[2] += sum2;
        sums[3] += sum3;
    }
    ++_rowsInSums;
    ++_sourceRow;
    if (_sourceRow == _source.height)
        FinishRow();
}

void BandReducer::FinishRow()
{
    uint8_t* pixels = _result.scanLine(_resultRow);
    for (int column = 0; column < _result.width(); ++column) {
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
