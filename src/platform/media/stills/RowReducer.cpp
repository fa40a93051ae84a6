#include "platform/media/stills/RowReducer.h"

#include "platform/media/stills/PhotoDecoder.h"

#include "base/Log.h"

#include <algorithm>
#include <numeric>

namespace AV {
namespace {

/// The first of the `source` positions that fall within position `at` of `result` or after it: source position p
/// falls within p * result / source.
int FirstSourceOf(int at, int source, int result)
{
    return int((int64_t(at) * source + result - 1) / result);
}

std::string SizeText(PixelSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace

RowReducer::RowReducer(PixelSize source, PixelSize result, QImage::Format format, QRect kept)
    : _source(source)
    , _reduced(result)
    , _kept(kept.isEmpty() ? QRect(0, 0, result.width, result.height) : kept)
{
    if (result.IsEmpty() || result.width > source.width || result.height > source.height) {
        Fail("a result of " + SizeText(result) + " cannot be made from a source of " + SizeText(source));
        return;
    }
    if (!QRect(0, 0, result.width, result.height).contains(_kept)) {
        Fail("the part kept lies outside the result of " + SizeText(result));
        return;
    }
    _result = QImage(_kept.width(), _kept.height(), format);
    if (_result.isNull()) {
        Fail("no memory for a result of " + SizeText(result));
        return;
    }
    _firstColumns.resize(size_t(_kept.width()) + 1);
    for (size_t column = 0; column < _firstColumns.size(); ++column)
        _firstColumns[column] = FirstSourceOf(_kept.left() + int(column), source.width, result.width);
    const int top = FirstSourceOf(_kept.top(), source.height, result.height);
    const int end = FirstSourceOf(_kept.bottom() + 1, source.height, result.height);
    _needed = QRect(_firstColumns.front(), top, _firstColumns.back() - _firstColumns.front(), end - top);

    _sums.resize(size_t(_kept.height()));
    _added.resize(size_t(_kept.height()));
    _pixelsLeft.resize(size_t(_kept.height()));
    for (int row = 0; row < _kept.height(); ++row) {
        const int resultRow = _kept.top() + row;
        const int rows = FirstSourceOf(resultRow + 1, source.height, result.height)
                         - FirstSourceOf(resultRow, source.height, result.height);
        _pixelsLeft[size_t(row)] = int64_t(rows) * _needed.width();
    }
    _rowsLeft = _kept.height();
}

int64_t RowReducer::SumBytes(PixelSize kept, bool isInOrder)
{
    const int rowsFilled = isInOrder ? 1 : kept.height;
    return BytesFor({kept.width, rowsFilled}, kChannels * sizeof(uint64_t))
           + BytesFor({kept.height, 1}, sizeof(std::vector<uint64_t>) + sizeof(std::vector<Run>) + sizeof(int64_t))
           + BytesFor({kept.width + 1, 1}, sizeof(int));
}

bool RowReducer::AddRows(int y, const uint8_t* pixels, int rows)
{
    const size_t stride = size_t(_source.width) * kChannels;
    for (int row = 0; row < rows; ++row) {
        if (!Add(y + row, pixels + size_t(row) * stride, 0, 1, _source.width))
            return false;
    }
    return true;
}

bool RowReducer::Add(int y, const uint8_t* pixels, int x, int step, int count)
{
    if (!_error.empty())
        return false;
    const bool isInSource = y >= 0 && y < _source.height && x >= 0 && step >= 1 && count >= 0
                            && (count == 0 || x + int64_t(count - 1) * step < _source.width);
    if (!isInSource) {
        return Fail("row " + std::to_string(y) + ", " + std::to_string(count) + " pixels from column "
                    + std::to_string(x) + " every " + std::to_string(step) + ", lies outside the source of "
                    + SizeText(_source));
    }
    if (y < _needed.top() || y > _needed.bottom())
        return true;

    const auto pixelAt = [&](int column) { return std::min(FirstPixelFrom(column, x, step), count); };
    const int first = pixelAt(_needed.left()), end = pixelAt(_needed.right() + 1);
    if (first == end)
        return true;
    const auto row = size_t(int64_t(y) * _reduced.height / _source.height - _kept.top());
    // A row of the result that is made has had all its pixels; one that is still filled knows which.
    const Run run{y, x + first * step, step, end - first};
    const auto isAddedAgain = [&](const Run& added) { return added.y == y && added.SharesAPixelWith(run); };
    if (end - first > _pixelsLeft[row] || std::ranges::any_of(_added[row], isAddedAgain))
        return Fail("pixels of row " + std::to_string(y) + " are added twice");
    _added[row].push_back(run);

    std::vector<uint64_t>& rowSums = _sums[row];
    if (rowSums.empty())
        rowSums.resize(size_t(_kept.width()) * kChannels);
    // Pixel by pixel, the only test is where the column ends, so that a row costs little more than its reading.
    uint64_t* sums = rowSums.data();
    const uint8_t* pixel = pixels + size_t(first) * kChannels;
    for (size_t column = 1; column < _firstColumns.size(); ++column, sums += kChannels) {
        const uint8_t* columnEnd = pixels + size_t(pixelAt(_firstColumns[column])) * kChannels;
        uint64_t red = 0, green = 0, blue = 0, alpha = 0;
        for (; pixel < columnEnd; pixel += kChannels) {
            red += pixel[0];
            green += pixel[1];
            blue += pixel[2];
            alpha += pixel[3];
        }
        sums[0] += red;
        sums[1] += green;
        sums[2] += blue;
        sums[3] += alpha;
    }
    _pixelsLeft[row] -= end - first;
    if (_pixelsLeft[row] == 0)
        FinishRow(int(row));
    return true;
}

bool RowReducer::Run::SharesAPixelWith(const Run& other) const
{
    const Run& sparse = step >= other.step ? *this : other;
    const Run& dense = step >= other.step ? other : *this;
    const int low = std::max(start, other.start), high = std::min(Last(), other.Last());
    // The pixels of the sparse run meet the columns of the dense one's grid in a cycle of this many.
    const int cycle = dense.step / std::gcd(sparse.step, dense.step);
    int column = sparse.start + FirstPixelFrom(low, sparse.start, sparse.step) * sparse.step;
    for (int tried = 0; tried < cycle && column <= high; ++tried, column += sparse.step) {
        if ((column - dense.start) % dense.step == 0)
            return true;
    }
    return false;
}

int RowReducer::FirstPixelFrom(int column, int x, int step)
{
    const int64_t columns = int64_t(column) - x;
    return columns <= 0 ? 0 : int((columns + step - 1) / step);
}

void RowReducer::FinishRow(int keptRow)
{
    const int resultRow = _kept.top() + keptRow;
    const int rows = FirstSourceOf(resultRow + 1, _source.height, _reduced.height)
                     - FirstSourceOf(resultRow, _source.height, _reduced.height);
    std::vector<uint64_t>& sums = _sums[size_t(keptRow)];
    uint8_t* pixels = _result.scanLine(keptRow);
    for (int column = 0; column < _kept.width(); ++column) {
        const uint64_t count = uint64_t(_firstColumns[size_t(column) + 1] - _firstColumns[size_t(column)]) * rows;
        for (int channel = 0; channel < kChannels; ++channel) {
            const size_t at = size_t(column) * kChannels + size_t(channel);
            pixels[at] = uint8_t((sums[at] + count / 2) / count);
        }
    }
    sums = std::vector<uint64_t>();
    _added[size_t(keptRow)] = std::vector<Run>();
    --_rowsLeft;
}

QImage RowReducer::Result() const
{
    return _error.empty() && _rowsLeft == 0 ? _result : QImage();
}

bool RowReducer::Fail(std::string reason)
{
    if (_error.empty())
        PI_LOG(AREA_PI, LOG_ERROR, "Shrinking a photo: %s", reason.c_str());
    _error = std::move(reason);
    return false;
}

} // namespace AV
