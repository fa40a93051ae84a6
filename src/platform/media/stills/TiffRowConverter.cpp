#include "platform/media/stills/TiffRowConverter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace AV {
namespace {

/// A sample of the row, in 8 bits: in the machine's own order, as the library reads it, and rounded to the nearest.
template <typename Sample>
uint8_t EightBitsOf(const uint8_t* at)
{
    Sample sample = 0;
    std::memcpy(&sample, at, sizeof sample);
    if constexpr (sizeof(Sample) == 1)
        return sample;
    else
        return uint8_t((unsigned(sample) + 128) / 257);
}

/// For each byte of pixels of one bit, its eight pixels of four bytes, the first from its highest bit, as the library
/// reads them.
using EightPixels = std::array<std::array<uint8_t, 32>, 256>;

constexpr EightPixels EightPixelsOf(uint8_t nought, uint8_t one)
{
    EightPixels eights{};
    for (size_t byte = 0; byte < eights.size(); ++byte) {
        for (size_t pixel = 0; pixel < 8; ++pixel) {
            const uint8_t grey = (byte >> (7 - pixel)) & 1 ? one : nought;
            eights[byte][pixel * 4] = eights[byte][pixel * 4 + 1] = eights[byte][pixel * 4 + 2] = grey;
            eights[byte][pixel * 4 + 3] = 255;
        }
    }
    return eights;
}

constexpr EightPixels kEightsOfBlackNought = EightPixelsOf(0, 255);
constexpr EightPixels kEightsOfWhiteNought = EightPixelsOf(255, 0);

uint8_t Premultiplied(uint8_t colour, uint8_t alpha)
{
    return uint8_t((colour * alpha + 127) / 255);
}

} // namespace

TiffRowConverter::TiffRowConverter(int colours, int samples, int bits, Alpha alpha, bool isWhiteNought)
    : _colours(colours)
    , _samples(samples)
    , _bits(bits)
    , _alpha(alpha)
    , _isWhiteNought(isWhiteNought)
{
}

std::optional<TiffRowConverter> TiffRowConverter::For(TIFF* tiff)
{
    uint16_t planes = PLANARCONFIG_CONTIG, photometric = 0, bits = 1, format = SAMPLEFORMAT_UINT, samples = 1;
    uint16_t extras = 0;
    uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planes);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    const bool hasPhotometric = TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);

    const int colours = photometric == PHOTOMETRIC_RGB ? 3 : photometric == PHOTOMETRIC_MINISBLACK ? 1 : 0;
    const bool isRows = !TIFFIsTiled(tiff) && planes == PLANARCONFIG_CONTIG;
    // Black and white, where the file does not say which is which, is black on 0, as the library's conversion has
    // it.
    const bool isWhiteNought = hasPhotometric && photometric == PHOTOMETRIC_MINISWHITE;
    const bool isBilevel =
        (!hasPhotometric || isWhiteNought || photometric == PHOTOMETRIC_MINISBLACK) && bits == 1 && samples == 1;
    if (isRows && isBilevel)
        return TiffRowConverter(1, 1, 1, Alpha::None, isWhiteNought);
    const bool isUsual =
        hasPhotometric && colours > 0 && (bits == 8 || bits == 16) && format == SAMPLEFORMAT_UINT && samples >= colours;
    if (!isRows || !isUsual)
        return std::nullopt;

    // As the library's own conversion has it, the fourth sample of a pixel is premultiplied alpha unless it is
    // stated to be straight; the second of grey is alpha only where it is stated to be.
    const uint16_t extraKind = extras > 0 ? extraKinds[0] : EXTRASAMPLE_UNSPECIFIED;
    Alpha alpha = samples > 3 ? Alpha::Premultiplied : Alpha::None;
    if (extraKind == EXTRASAMPLE_ASSOCALPHA)
        alpha = Alpha::Premultiplied;
    if (extraKind == EXTRASAMPLE_UNASSALPHA)
        alpha = Alpha::Straight;
    if (alpha != Alpha::None && samples == colours)
        return std::nullopt;
    return TiffRowConverter(colours, samples, bits, alpha);
}

void TiffRowConverter::Convert(const uint8_t* samples, uint8_t* pixels, int first, int end) const
{
    if (_bits == 1)
        ConvertBits(samples, pixels, first, end);
    else if (_bits == 16)
        ConvertSamples<uint16_t>(samples, pixels, first, end);
    else
        ConvertSamples<uint8_t>(samples, pixels, first, end);
}

void TiffRowConverter::ConvertBits(const uint8_t* samples, uint8_t* pixels, int first, int end) const
{
    const EightPixels& eights = _isWhiteNought ? kEightsOfWhiteNought : kEightsOfBlackNought;
    // Whole bytes at once, and the pixels of the bytes cut at either end alone.
    const int firstWhole = std::min(end, (first + 7) / 8 * 8), endOfWhole = std::max(firstWhole, end / 8 * 8);
    for (int x = first; x < firstWhole; ++x)
        std::memcpy(pixels + size_t(x) * 4, &eights[samples[x / 8]][size_t(x % 8) * 4], 4);
    for (int x = firstWhole; x < endOfWhole; x += 8)
        std::memcpy(pixels + size_t(x) * 4, eights[samples[x / 8]].data(), 32);
    for (int x = endOfWhole; x < end; ++x)
        std::memcpy(pixels + size_t(x) * 4, &eights[samples[x / 8]][size_t(x % 8) * 4], 4);
}

template <typename Sample>
void TiffRowConverter::ConvertSamples(const uint8_t* samples, uint8_t* pixels, int first, int end) const
{
    switch (_alpha) {
    case Alpha::None:
        return ConvertPixels<Sample, Alpha::None>(samples, pixels, first, end);
    case Alpha::Premultiplied:
        return ConvertPixels<Sample, Alpha::Premultiplied>(samples, pixels, first, end);
    case Alpha::Straight:
        return ConvertPixels<Sample, Alpha::Straight>(samples, pixels, first, end);
    }
}

template <typename Sample, TiffRowConverter::Alpha alpha>
void TiffRowConverter::ConvertPixels(const uint8_t* samples, uint8_t* pixels, int first, int end) const
{
    // Grey is the same sample thrice.
    const size_t green = _colours == 3 ? 1 : 0, blue = _colours == 3 ? 2 : 0;
    const size_t step = size_t(_samples) * sizeof(Sample);
    const uint8_t* sample = samples + size_t(first) * step;
    uint8_t* const last = pixels + size_t(end) * 4;
    for (uint8_t* pixel = pixels + size_t(first) * 4; pixel < last; pixel += 4, sample += step) {
        pixel[0] = EightBitsOf<Sample>(sample);
        pixel[1] = EightBitsOf<Sample>(sample + green * sizeof(Sample));
        pixel[2] = EightBitsOf<Sample>(sample + blue * sizeof(Sample));
        if constexpr (alpha == Alpha::None) {
            pixel[3] = 255;
        } else {
            pixel[3] = EightBitsOf<Sample>(sample + size_t(_colours) * sizeof(Sample));
        }
        if constexpr (alpha == Alpha::Straight) {
            pixel[0] = Premultiplied(pixel[0], pixel[3]);
            pixel[1] = Premultiplied(pixel[1], pixel[3]);
            pixel[2] = Premultiplied(pixel[2], pixel[3]);
        }
    }
}

} // namespace AV
