#pragma once

#include "platform/media/pictures/YuvPicture.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <array>

namespace AV {

class ToneMap;

/// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    PixelSize size;
};

/// Converts between decoded frames, the engine's pictures and BGRA. It keeps its set-up from call to
/// call, so each stream of pictures should have its own. One thread at a time.
class PictureConverter {
public:
    /// The `part` of a frame of any format and colour space, which starts at even coordinates, scaled to
    /// an even `size`. Black when the format cannot be read.
    YuvPicture FromFrame(const AVFrame& frame, const PixelRect& part, PixelSize size);
    YuvPicture FromBgra(const uint8_t* pixels, size_t stride, PixelSize size, PixelSize resultSize);
    Bitmap ToBitmap(const YuvPicture& picture, PixelSize size);
    /// Writes the picture scaled to `size` as BGRA into `pixels`, whose rows lie `stride` bytes apart. False when the
    /// scaler cannot, and then no pixel is written.
    bool DrawBgra(const YuvPicture& picture, PixelSize size, uint8_t* pixels, size_t stride);

private:
    bool Scale(const AVFrame& source, const AVFrame& result);
    bool ScaleAnyFormat(const AVFrame& source, const AVFrame& result);

    std::unique_ptr<SwsContext, ReleaseByValue<sws_freeContext>> _scaler;
    std::array<int, 6> _scalerSetUp{};
    std::shared_ptr<const ToneMap> _toneMap;
};

} // namespace AV
