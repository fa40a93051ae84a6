#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

namespace AV {

/// One plane of a picture, or a rectangle of it.
struct Plane {
    uint8_t* data = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;

    uint8_t* Row(int y) const { return data + ptrdiff_t(y) * stride; }
    Plane Part(int x, int y, int partWidth, int partHeight) const
    {
        return {Row(y) + x, stride, partWidth, partHeight};
    }
};

/// The engine's working picture: 8-bit 4:2:0 planes in BT.709 limited range, of even width and height.
/// Copies share their pixels, which are not changed once a picture has been handed on.
class YuvPicture {
public:
    static constexpr int kPlaneCount = 3;

    /// How many pixels one sample of a plane spans, each way.
    static constexpr int Subsampling(int plane) { return plane == 0 ? 1 : 2; }
    /// The nearest size that a picture can have.
    static PixelSize EvenSize(double width, double height);
    static YuvPicture Black(PixelSize size);

    YuvPicture() = default;
    /// With undefined pixels.
    explicit YuvPicture(PixelSize size);

    bool IsEmpty() const { return !_frame; }
    PixelSize GetSize() const { return {_frame->width, _frame->height}; }
    Plane GetPlane(int index) const;
    const AVFrame& Frame() const { return *_frame; }

    /// Whether both share their pixels.
    bool operator==(const YuvPicture&) const = default;

private:
    std::shared_ptr<AVFrame> _frame;
};

} // namespace AV
