#pragma once

#include <cstdint>

namespace IMGEngine {
class ImageProvider;
}

namespace IMGObjectsStandard {

/// One pixel as it lies in memory.
struct RGBQUAD {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 0;

    bool operator==(const RGBQUAD&) const = default;
};

/// The caller's memory that an image provider fills, with the size of its picture.
struct PixelBuffer {
    /// Has no pixels at all when the provider's width or height is below 1, which a document may say.
    PixelBuffer(const IMGEngine::ImageProvider& provider, unsigned char* memory, long pixelBytes, long rowBytes);

    unsigned char* At(long column, long row) const { return pixels + row * pitch + column * bytesPerPixel; }
    RGBQUAD& Pixel(long column, long row) const { return *reinterpret_cast<RGBQUAD*>(At(column, row)); }

    /// Leaves the padding of rows alone.
    void Clear() const;

    /// Sets each pixel to `colorAt(column, row)`.
    void Fill(auto colorAt) const
    {
        for (long row = 0; row < height; ++row) {
            for (long column = 0; column < width; ++column)
                Pixel(column, row) = colorAt(column, row);
        }
    }

    unsigned char* pixels;
    long bytesPerPixel;
    long pitch;
    long width;
    long height;
};

} // namespace IMGObjectsStandard
