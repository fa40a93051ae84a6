#pragma once

#include <cstdint>
#include <optional>

#include <tiffio.h>

namespace AV {

/// Turns rows of TIFF samples of the usual kinds (grey or RGB of 8 or 16 bits, with or without alpha, side by side;
/// black and white of one bit) into premultiplied R, G, B, A bytes, so that a strip of any height can be read a row at
/// a time through the library's own reading of scanlines. Other kinds are left to the library's conversion of whole
/// strips and tiles.
class TiffRowConverter {
public:
    /// Nothing for pictures whose samples are of other kinds, or not stored as rows.
    static std::optional<TiffRowConverter> For(TIFF* tiff);

    /// Columns `first` to `end` of a row of samples, as the library reads a scanline, into four bytes each at the
    /// same columns of `pixels`.
    void Convert(const uint8_t* samples, uint8_t* pixels, int first, int end) const;

private:
    enum class Alpha { None, Premultiplied, Straight };

    TiffRowConverter(int colours, int samples, int bits, Alpha alpha, bool isWhiteNought = false);

    /// The same as `Convert`, for pixels of one bit.
    void ConvertBits(const uint8_t* samples, uint8_t* pixels, int first, int end) const;

    /// The same as `Convert`, for samples of one size, with each kind of alpha apart, so that a pixel takes no test.
    template <typename Sample>
    void ConvertSamples(const uint8_t* samples, uint8_t* pixels, int first, int end) const;
    template <typename Sample, Alpha alpha>
    void ConvertPixels(const uint8_t* samples, uint8_t* pixels, int first, int end) const;

    int _colours; ///< 1 for grey, 3 for RGB.
    int _samples; ///< For each pixel: the colours, then the extra ones, of which the first may be alpha.
    int _bits;    ///< Of a sample: 1, 8 or 16.
    Alpha _alpha;
    bool _isWhiteNought; ///< Of one bit: 0 is white, else black.
};

} // namespace AV
