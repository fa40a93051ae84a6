#include "platform/media/pictures/TwoThirds.h"

#include "platform/media/pictures/WideLoop.h"

#include <cstddef>
#include <vector>

namespace AV {
namespace {

// The weights and rounding are libyuv's: rows are blended in 256ths, then columns in 128ths.

/// The row a quarter of the way from `near` to `far`.
KIV_WIDE_LOOP void BlendRows(const uint8_t* __restrict near, const uint8_t* __restrict far, uint8_t* __restrict row,
                             int width)
{
    for (int x = 0; x < width; ++x)
        row[x] = uint8_t((near[x] * 192 + far[x] * 64 + 128) >> 8);
}

/// Two samples for each three of `row`: a quarter of the way from the first to the second, and three quarters of the
/// way from the second to the third.
KIV_WIDE_LOOP void ShrinkRow(const uint8_t* __restrict row, uint8_t* __restrict result, int resultWidth)
{
    for (int x = 0; x < resultWidth / 2; ++x) {
        const int first = row[3 * x], second = row[3 * x + 1], third = row[3 * x + 2];
        result[2 * x] = uint8_t((first * 96 + second * 32 + 64) >> 7);
        result[2 * x + 1] = uint8_t((second * 32 + third * 96 + 64) >> 7);
    }
}

} // namespace

void ShrinkToTwoThirds(const uint8_t* from, int fromStride, uint8_t* to, int toStride, int toWidth, int toHeight)
{
    const int fromWidth = toWidth / 2 * 3;
    std::vector<uint8_t> row(static_cast<size_t>(fromWidth));
    for (int y = 0; y < toHeight; y += 2) {
        const uint8_t* first = from + ptrdiff_t(y / 2 * 3) * fromStride;
        const uint8_t* second = first + fromStride;
        const uint8_t* third = second + fromStride;
        BlendRows(first, second, row.data(), fromWidth);
        ShrinkRow(row.data(), to + ptrdiff_t(y) * toStride, toWidth);
        BlendRows(third, second, row.data(), fromWidth);
        ShrinkRow(row.data(), to + ptrdiff_t(y + 1) * toStride, toWidth);
    }
}

} // namespace AV
