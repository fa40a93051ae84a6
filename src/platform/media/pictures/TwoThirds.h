#pragma once

#include <cstdint>

namespace AV {

/// Whether a plane shrinks to exactly two thirds each way, as 1080p does to 720p.
constexpr bool IsTwoThirds(int fromWidth, int fromHeight, int toWidth, int toHeight)
{
    return toWidth > 0 && toHeight > 0 && 2 * fromWidth == 3 * toWidth && 2 * fromHeight == 3 * toHeight;
}

/// Shrinks a plane of 8-bit samples to two thirds of its width and height, both multiples of three, to the very values
/// of libyuv's bilinear filter and several times faster: each three source samples in a row and in a column make two,
/// a quarter and three quarters of the way between their neighbours.
void ShrinkToTwoThirds(const uint8_t* from, int fromStride, uint8_t* to, int toStride, int toWidth, int toHeight);

} // namespace AV
