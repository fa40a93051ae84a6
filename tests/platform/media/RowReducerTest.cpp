#include "platform/media/stills/RowReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace AV {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGBA8888_Premultiplied;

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

/// Added from the top, in bands of three rows and then the rest.
QImage Reduced(const std::vector<uint8_t>& pixels, const Reduction& reduction)
{
    RowReducer reducer(reduction.source, reduction.result, kFormat, reduction.kept);
    const QRect needed = reducer.Needed();
    const size_t stride = size_t(reduction.source.width) * 4;
    // Where the needed columns are read alone, the others may hold anything.
    std::vector<uint8_t> rows = pixels;
    for (size_t row = 0; row < rows.size() / stride; ++row) {
        for (int x = 0; x < reduction.source.width; ++x) {
            if (x < needed.left() || x > needed.right())
                std::fill_n(&rows[row * stride + size_t(x) * 4], 4, uint8_t(255));
        }
    }
    const int band = std::min(3, reduction.source.height);
    EXPECT_TRUE(reducer.AddRows(0, rows.data(), band));
    EXPECT_TRUE(reducer.AddRows(band, rows.data() + stride * size_t(band), reduction.source.height - band));
    EXPECT_EQ(reducer.Error(), "");
    return reducer.Result();
}

TEST(RowReducerTest, MakesThePartKeptFromTheSourcePixelsItNeeds)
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

TEST(RowReducerTest, EachPixelIsTheRoundedMeanOfThoseWithinIt)
{
    // Five columns fall in three of two, two and one; three rows in two of two and one.
    constexpr uint8_t kGreys[3][5] = {{0, 10, 20, 30, 40}, {1, 2, 3, 4, 5}, {255, 0, 7, 4, 5}};
    constexpr uint8_t kMeans[2][3] = {{3, 14, 23}, {128, 6, 5}};
    std::vector<uint8_t> pixels;
    for (const auto& row : kGreys) {
        for (const uint8_t grey : row)
            pixels.insert(pixels.end(), 4, grey);
    }
    RowReducer reducer({5, 3}, {3, 2}, kFormat);
    reducer.AddRows(0, pixels.data(), 3);
    const QImage result = reducer.Result();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_EQ(result.constScanLine(y)[x * 4 + channel], kMeans[y][x]) << x << "," << y;
        }
    }
}

/// Rows in passes, as interlaced pictures store them: each pass a grid of every `step`th pixel from `x` of every
/// `rowStep`th row from `y`, its pixels one after the other.
TEST(RowReducerTest, RowsInPassesOrShuffledMakeWhatRowsFromTheTopMake)
{
    struct Pass {
        int x, y, step, rowStep;
    };
    constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const Reduction kReductions[] = {
        {{37, 29}, {5, 4}, {}}, {{37, 29}, {37, 29}, {}}, {{64, 3}, {9, 2}, {2, 1, 5, 1}}, {{3, 40}, {1, 7}, {}}};
    for (const Reduction& reduction : kReductions) {
        SCOPED_TRACE(testing::Message() << reduction.source.width << "x" << reduction.source.height << " to "
                                        << reduction.result.width << "x" << reduction.result.height);
        const std::vector<uint8_t> pixels = Noise(reduction.source);
        const QImage fromTheTop = Reduced(pixels, reduction);

        RowReducer passes(reduction.source, reduction.result, kFormat, reduction.kept);
        for (const Pass& pass : kAdam7) {
            for (int y = pass.y; y < reduction.source.height; y += pass.rowStep) {
                std::vector<uint8_t> grid;
                for (int x = pass.x; x < reduction.source.width; x += pass.step) {
                    const auto at =
                        pixels.begin() + ptrdiff_t((size_t(y) * size_t(reduction.source.width) + size_t(x)) * 4);
                    grid.insert(grid.end(), at, at + 4);
                }
                ASSERT_TRUE(passes.Add(y, grid.data(), pass.x, pass.step, int(grid.size() / 4)));
            }
        }
        EXPECT_EQ(passes.Result(), fromTheTop);

        std::vector<int> order(size_t(reduction.source.height));
        for (size_t y = 0; y < order.size(); ++y)
            order[y] = int(y);
        std::shuffle(order.begin(), order.end(), std::mt19937(3));
        RowReducer shuffled(reduction.source, reduction.result, kFormat, reduction.kept);
        // Made once the last of the needed rows is added, and not before.
        int neededLeft = shuffled.Needed().height();
        for (const int y : order) {
            EXPECT_TRUE(shuffled.Result().isNull());
            shuffled.AddRows(y, pixels.data() + size_t(y) * size_t(reduction.source.width) * 4, 1);
            if (y >= shuffled.Needed().top() && y <= shuffled.Needed().bottom())
                --neededLeft;
            if (neededLeft == 0)
                break;
        }
        EXPECT_EQ(shuffled.Result(), fromTheTop);
    }
}

TEST(RowReducerTest, WhatACallerGetsWrongFailsThePictureWithItsReason)
{
    const std::vector<uint8_t> pixels = Noise({8, 8});
    struct Case {
        const char* what;
        Reduction reduction;
        int y, x, step, count;
        const char* reason;
    };
    const Case kCases[] = {
        {"a larger result", {{8, 8}, {9, 4}, {}}, 0, 0, 1, 8, "cannot be made from a source of 8x8"},
        {"no result", {{8, 8}, {0, 4}, {}}, 0, 0, 1, 8, "cannot be made"},
        {"a kept part beyond it", {{8, 8}, {4, 4}, {2, 2, 3, 1}}, 0, 0, 1, 8, "outside the result"},
        {"a row above", {{8, 8}, {4, 4}, {}}, -1, 0, 1, 8, "row -1"},
        {"a row below", {{8, 8}, {4, 4}, {}}, 8, 0, 1, 8, "outside the source of 8x8"},
        {"a column before", {{8, 8}, {4, 4}, {}}, 0, -2, 2, 4, "outside the source"},
        {"columns past the end", {{8, 8}, {4, 4}, {}}, 0, 1, 2, 5, "outside the source"},
        {"no step", {{8, 8}, {4, 4}, {}}, 0, 0, 0, 8, "every 0"},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        RowReducer reducer(test.reduction.source, test.reduction.result, kFormat, test.reduction.kept);
        EXPECT_FALSE(reducer.Add(test.y, pixels.data(), test.x, test.step, test.count));
        EXPECT_NE(reducer.Error().find(test.reason), std::string::npos) << reducer.Error();
        // Nothing is added after it, and no picture is made.
        EXPECT_FALSE(reducer.AddRows(0, pixels.data(), 8));
        EXPECT_TRUE(reducer.Result().isNull());
    }

    RowReducer twice({8, 8}, {4, 4}, kFormat);
    ASSERT_TRUE(twice.AddRows(0, pixels.data(), 8));
    ASSERT_FALSE(twice.Result().isNull());
    EXPECT_FALSE(twice.Add(3, pixels.data(), 1, 1, 1));
    EXPECT_NE(twice.Error().find("row 3 are added twice"), std::string::npos) << twice.Error();
    EXPECT_TRUE(twice.Result().isNull());

    // As many pixels as the row has, but columns 0 and 2 twice and 5 and 7 never, as a pass with a wrong start gives.
    RowReducer misplaced({8, 8}, {4, 4}, kFormat);
    ASSERT_TRUE(misplaced.Add(0, pixels.data(), 0, 2, 4));
    EXPECT_FALSE(misplaced.Add(0, pixels.data(), 0, 1, 4));
    EXPECT_NE(misplaced.Error().find("row 0 are added twice"), std::string::npos) << misplaced.Error();
    EXPECT_FALSE(misplaced.AddRows(1, pixels.data(), 7));
    EXPECT_TRUE(misplaced.Result().isNull());
}

} // namespace
} // namespace AV
