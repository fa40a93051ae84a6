#pragma once

#include "support/Pictures.h"

namespace Support {

inline constexpr Pixel kBlack = {0, 0, 0};
inline constexpr Pixel kWhite = {255, 255, 255};
inline constexpr Pixel kRed = {255, 0, 0};
inline constexpr Pixel kBlue = {0, 0, 255};

/// One-pixel stripes both ways, with no two neighbouring rows or channels alike.
inline Picture Stripes(int width, int height)
{
    Picture picture = Picture::Filled(width, height, kBlack);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = {uint8_t(x % 2 * 255), uint8_t(y % 2 * 255), uint8_t(x + y)};
    }
    return picture;
}

/// Columns `left` to `right` and rows `top` to `bottom`, all inclusive, painted over `picture`.
inline Picture WithBox(Picture picture, int left, int right, int top, int bottom, Pixel colour)
{
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            picture.At(x, y) = colour;
    }
    return picture;
}

} // namespace Support
