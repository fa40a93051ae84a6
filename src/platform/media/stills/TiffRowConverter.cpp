#include "platform/media/stills/TiffRowConverter.h"

#include <cstring>

namespace AV {

TiffRowConverter::TiffRowConverter(int colours, int samples, bool isWide, Alpha alpha)
    : _colours(colours)
    , _samples(samples)
    , _isWide(isWide)
    , _alpha(alpha)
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
    return TiffRowConverter(colours, samples, bits == 16, alpha);
}

uint8_t TiffRowConverter::Sample(const uint8_t* samples, int64_t index) const
{
    if (!_isWide)
        return samples[index];
    // In the machine's own order, as the library reads it; rounded to the nearest of 8 bits.
    uint16_t wide = 0;
    std::memcpy(&wide, samples + index * 2, sizeof wide);
    return uint8_t((unsigned(wide) + 128) / 257);
}

void TiffRowConverter::Convert(const uint8_t* samples, uint8_t* pixels, int width) const
{
    for (int64_t x = 0; x < width; ++x) {
        const int64_t first = x * _samples;
        uint8_t* pixel = pixels + x * 4;
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = Sample(samples, first + (_colours == 3 ? channel : 0));
        pixel[3] = _alpha == Alpha::None ? 255 : Sample(samples, first + _colours);
        if (_alpha == Alpha::Straight) {
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = uint8_t((pixel[channel] * pixel[3] + 127) / 255);
        }
    }
}

} // namespace AV
