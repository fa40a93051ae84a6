#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AV {

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    PixelSize Transposed() const { return {height, width}; }
    /// The largest size of the same shape that lies inside `box`, at least 1 x 1.
    PixelSize FittedInto(PixelSize box) const;
    /// As `FittedInto`, but never larger than this size.
    PixelSize ShrunkInto(PixelSize box) const;
    /// The smallest size of the same shape that covers `box`.
    PixelSize Covering(PixelSize box) const;

    bool operator==(const PixelSize&) const = default;
};

/// A picture in memory: the bytes B, G, R, A with premultiplied alpha, rows packed, top row first.
class Bitmap {
public:
    static constexpr int kBytesPerPixel = 4;

    Bitmap() = default;
    /// Transparent black.
    explicit Bitmap(PixelSize size);
    /// Copies rows that lie `stride` bytes apart.
    Bitmap(PixelSize size, const uint8_t* pixels, size_t stride);

    bool IsEmpty() const { return _pixels.empty(); }
    PixelSize GetSize() const { return _size; }
    int Width() const { return _size.width; }
    int Height() const { return _size.height; }
    int Stride() const { return _size.width * kBytesPerPixel; }

    uint8_t* Pixels() { return _pixels.data(); }
    const uint8_t* Pixels() const { return _pixels.data(); }
    uint8_t* PixelAt(int x, int y) { return Pixels() + Offset(x, y); }
    const uint8_t* PixelAt(int x, int y) const { return Pixels() + Offset(x, y); }

    /// Copies rows of this picture's size that lie `stride` bytes apart.
    void CopyFrom(const uint8_t* pixels, size_t stride);
    /// Sets every pixel to 0xAARRGGBB.
    void Fill(uint32_t argb);
    /// Lays `source` over this picture with its top left corner at (x, y), cut off at the edges.
    void Draw(const Bitmap& source, int x, int y);
    /// The picture stretched to exactly `size`, smoothly.
    Bitmap Scaled(PixelSize size) const;

private:
    size_t Offset(int x, int y) const { return (size_t(y) * _size.width + x) * kBytesPerPixel; }

    PixelSize _size;
    std::vector<uint8_t> _pixels;
};

} // namespace AV
