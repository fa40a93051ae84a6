#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Support {

struct Pixel {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& stream, Pixel pixel);

/// A picture to look at or compare, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    static Picture Filled(int width, int height, Pixel colour);

    /// `pitch` is the distance of rows in bytes; negative for a picture that is stored bottom up.
    static Picture FromRGBA(const void* topRow, int width, int height, ptrdiff_t pitch);
    static Picture FromBGRA(const void* topRow, int width, int height, ptrdiff_t pitch);

    Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    Pixel At(int x, int y) const { return pixels[size_t(y) * width + x]; }

    bool SavePNG(const std::string& path) const;
};

/// No channel is further off than `tolerance`.
testing::AssertionResult IsNear(Pixel actual, Pixel expected, int tolerance = 2);

/// At most `outlierFraction` of the pixels are further off than `tolerance`. On failure both pictures and their
/// difference are written to the build folder, and the message says where.
testing::AssertionResult PicturesMatch(const Picture& actual, const Picture& expected, int tolerance = 2,
                                       double outlierFraction = 0);

} // namespace Support
