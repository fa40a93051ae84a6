#pragma once

#include "platform/media/pictures/YuvPicture.h"

#include <array>

namespace AV {

using Color = std::array<double, 3>;

/// How 8-bit Y, U and V stand for gamma-coded red, green and blue from 0 to 1. The default is the
/// engine's own, BT.709 in limited range.
struct ColorMatrix {
    double redWeight = 0.2126;
    double blueWeight = 0.0722;
    bool isFullRange = false;

    /// What the frame says, or else what is usual for its size.
    static ColorMatrix Of(const AVFrame& frame);

    Color ToRgb(Color yuv) const;
    Color ToYuv(Color rgb) const;
    /// Recodes the pixels of a picture, which are still in this matrix, into the engine's own.
    void Normalize(const YuvPicture& picture) const;

    bool operator==(const ColorMatrix&) const = default;
};

} // namespace AV
