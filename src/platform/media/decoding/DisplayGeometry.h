#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/Types.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

namespace AV {

/// A stream's pixel aspect and display matrix, split into the quarter turns that callers apply and the
/// rest, which the engine applies.
struct DisplayGeometry {
    PixelSize naturalSize;
    int rotation = 0; ///< Clockwise, in degrees.
    /// From the unit square over a decoded frame onto the natural size.
    AffineTransform frameToNatural;

    static DisplayGeometry Of(const AVStream& stream, const AVFrame& frame);
};

} // namespace AV
