#pragma once

#include "platform/media/pictures/YuvPicture.h"

namespace AV {

// The exact paths between the engine's pictures and BGRA at one size, several times faster than the general scaler's:
// each value is rounded to the nearest, so a trip there and back gives the same picture but for a level here and there.
// A colour sample is taken to lie amid the four pixels that share it.

/// Writes the picture as opaque BGRA into `pixels`, whose rows lie `stride` bytes apart. Colour is interpolated
/// linearly between the samples.
void BgraFromYuv(const YuvPicture& picture, uint8_t* pixels, size_t stride);

/// Fills the picture from BGRA `pixels` of its size, whose alpha is left aside. Each colour sample is the mean of its
/// four pixels.
void YuvFromBgra(const uint8_t* pixels, size_t stride, const YuvPicture& picture);

} // namespace AV
