#include "platform/media/stills/PassReducer.h"

#include "base/Assert.h"

namespace AV {

std::vector<int> PassReducer::FirstPositions(int length, int reduced)
{
    // Source position p falls within position p * reduced / length of the result, as in `BandReducer`.
    std::vector<int> first(size_t(reduced) + 1);
    for (size_t at = 0; at < first.size(); ++at)
        first[at] = int((int64_t(at) * length + reduced - 1) / reduced);
    return first;
}

PassReducer::PassReducer(PixelSize source, PixelSize result, QImage::Format format)
    : _sourceHeight(source.height)
    , _result(result.width, result.height, format)
    , _firstColumns(FirstPositions(source.width, result.width))
    , _firstRows(FirstPositions(source.height, result.height))
    , _columnOf(size_t(source.width))
    , _sums(size_t(result.width) * size_t(result.height) * kChannels)
{
    KIV_ASSERT(result.width <= source.width && result.height <= source.height && !result.IsEmpty());
    const int64_t cellWidth = (source.width + result.width - 1) / result.width;
    const int64_t cellHeight = (source.height + result.height - 1) / result.height;
    KIV_ASSERT(cellWidth * cellHeight <= kMostPixelsPerResultPixel);
    for (int column = 0; column < result.width; ++column)
        std::fill(_columnOf.begin() + _firstColumns[size_t(column)],
                  _columnOf.begin() + _firstColumns[size_t(column) + 1], column);
}

void PassReducer::Add(const uint8_t* pixels, int y, int x, int step, int count)
{
    if (_result.isNull())
        return;
    const auto resultRow = size_t(int64_t(y) * _result.height() / _sourceHeight);
    uint32_t* rowSums = &_sums[resultRow * size_t(_result.width()) * kChannels];
    for (int pixel = 0; pixel < count; ++pixel, x += step) {
        uint32_t* sums = rowSums + size_t(_columnOf[size_t(x)]) * kChannels;
        for (int channel = 0; channel < kChannels; ++channel)
            sums[channel] += pixels[size_t(pixel) * kChannels + size_t(channel)];
    }
}

QImage PassReducer::Result()
{
    if (_result.isNull())
        return {};
    for (int row = 0; row < _result.height(); ++row) {
        const auto rows = uint32_t(_firstRows[size_t(row) + 1] - _firstRows[size_t(row)]);
        uint8_t* pixels = _result.scanLine(row);
        const uint32_t* sums = &_sums[size_t(row) * size_t(_result.width()) * kChannels];
        for (int column = 0; column < _result.width(); ++column) {
            const uint32_t count = uint32_t(_firstColumns[size_t(column) + 1] - _firstColumns[size_t(column)]) * rows;
            for (int channel = 0; channel < kChannels; ++channel) {
                const size_t at = size_t(column) * kChannels + size_t(channel);
                pixels[at] = uint8_t((uint64_t(sums[at]) + count / 2) / count);
            }
        }
    }
    return _result;
}

} // namespace AV
