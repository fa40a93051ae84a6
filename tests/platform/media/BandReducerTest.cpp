#include "platform/media/stills/BandReducer.h"

#include <gtest/gtest.h>

#include <random>

namespace AV {
namespace {

struct Reduction {
    PixelSize source;
    PixelSize result;
    QRect kept;
};

/// Four bytes a pixel, none alike.
std::vector<uint8_t> Noise(PixelSize size)
{
    std::mt19937 random(7);
    std::vector<uint8_t> pixels(size_t(size.width) * size_t(size.height) * 4);
    for (uint8_t& byte : pixels)
        byte = uint8_t(random());
    return pixels;
}

QImage Reduced(const std::vector<uint8_t>& pixels, const Reduction& reduction)
{
    BandReducer reducer(reduction.source, reduction.result, QImage::Format_RGBA8888_Premultiplied, reduction.kept);
    const QRect needed = reducer.Needed();
    const size_t stride = size_t(reduction.source.width) * 4;
    // Where the needed columns are read alone, the others may hold anything.
    std::vector<uint8_t> rows(pixels.begin() + ptrdiff_t(stride) * needed.top(), pixels.end());
    for (size_t row = 0; row < rows.size() / stride; ++row) {
        for (int x = 0; x < reduction.source.width; ++x) {
            if (x < needed.left() || x > needed.right())
                std::fill_n(&rows[row * stride + size_t(x) * 4], 4, uint8_t(255));
        }
    }
    // In bands of three rows, then the rest, beyond the needed ones.
    reducer.Add(rows.data(), 3);
    reducer.Add(rows.data() + stride * 3, reduction.source.height);
    return reducer.Result();
}

TEST(BandReducerTest, MakesThePartKeptFromTheSourcePixelsItNeeds)
{
    const Reduction kReductions[] = {
        {{7, 5}, {3, 2}, {1, 0, 2, 2}},      {{10, 10}, {10, 10}, {3, 4, 2, 1}}, {{32, 900}, {1, 27}, {0, 13, 1, 1}},
        {{1000, 3}, {31, 3}, {15, 1, 1, 2}}, {{9, 9}, {4, 4}, {0, 0, 4, 4}},
    };
    for (const Reduction& reduction : kReductions) {
        SCOPED_TRACE(testing::Message() << reduction.source.width << "x" << reduction.source.height << " to "
                                        << reduction.result.width << "x" << reduction.result.height);
        const std::vector<uint8_t> pixels = Noise(reduction.source);
        const QImage whole = Reduced(pixels, {reduction.source, reduction.result, {}});
        ASSERT_EQ(whole.size(), QSize(reduction.result.width, reduction.result.height));
        const QImage kept = Reduced(pixels, reduction);
        EXPECT_EQ(kept, whole.copy(reduction.kept));
    }
}

TEST(BandReducerTest, EachPixelIsTheRoundedMeanOfThoseWithinIt)
{
    // Five columns fall in three of two, two and one; three rows in two of two and one.
    constexpr uint8_t kGreys[3][5] = {{0, 10, 20, 30, 40}, {1, 2, 3, 4, 5}, {255, 0, 7, 4, 5}};
    constexpr uint8_t kMeans[2][3] = {{3, 14, 23}, {128, 6, 5}};
    std::vector<uint8_t> pixels;
    for (const auto& row : kGreys) {
        for (const uint8_t grey : row)
            pixels.insert(pixels.end(), 4, grey);
    }
    BandReducer reducer({5, 3}, {3, 2}, QImage::Format_RGBA8888_Premultiplied);
    reducer.Add(pixels.data(), 3);
    const QImage result = reducer.Result();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_EQ(result.constScanLine(y)[x * 4 + channel], kMeans[y][x]) << x << "," << y;
        }
    }
}

} // namespace
} // namespace AV
