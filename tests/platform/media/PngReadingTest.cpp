#include "platform/media/MediaTest.h"

#include "platform/media/StillImage.h"

#include <png.h>

#include <cmath>
#include <cstring>

namespace AV {
namespace {

struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    bool isInterlaced;
    bool isSeeThrough = false; ///< Through its alpha or, for palettes and grey, a transparent entry.
    double gamma = 0;          ///< The gamma that it names, where not nought.
};

constexpr uint8_t kAlpha = 200;

/// A picture with colour, light and alpha changing across it, written in any of the format's kinds. Samples of fewer
/// than 8 bits take the top bits of the 8-bit ones; palettes hold the 256 greens of the picture's middle row, and the
/// transparent entry is the last.
std::string EncodedPng(const PngKind& kind, int width, int height)
{
    // Of 16 bits, by column, by row and by their sum.
    const auto ramp = [](int length) {
        std::vector<unsigned> values(static_cast<size_t>(length));
        for (int at = 0; at < length; ++at)
            values[size_t(at)] = unsigned(int64_t(at) * 65535 / (length - 1));
        return values;
    };
    const std::vector<unsigned> byColumn = ramp(width), byRow = ramp(height), bySum = ramp(width + height - 1);
    const auto sample = [&](int x, int y, int channel) {
        return channel == 0 ? byColumn[size_t(x)] : channel == 1 ? byRow[size_t(y)] : bySum[size_t(x + y)];
    };
    const bool isGrey = !(kind.colourType & PNG_COLOR_MASK_COLOR);
    const bool isPalette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
    const bool hasAlpha = kind.colourType & PNG_COLOR_MASK_ALPHA;
    const int channels = isPalette ? 1 : (isGrey ? 1 : 3) + (hasAlpha ? 1 : 0);

    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), kind.bitDepth, kind.colourType,
                 kind.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int entries = 1 << kind.bitDepth;
    std::vector<png_color> palette(static_cast<size_t>(entries));
    for (int entry = 0; entry < entries; ++entry)
        palette[size_t(entry)] = {uint8_t(entry * 255 / (entries - 1)), uint8_t(255 - entry * 255 / (entries - 1)), 90};
    if (isPalette)
        png_set_PLTE(png, info, palette.data(), entries);
    std::vector<png_byte> opaque(static_cast<size_t>(entries), 255);
    opaque.back() = 0;
    png_color_16 transparentGrey{.gray = 0};
    if (kind.isSeeThrough && isPalette)
        png_set_tRNS(png, info, opaque.data(), entries, nullptr);
    if (kind.isSeeThrough && isGrey && !hasAlpha)
        png_set_tRNS(png, info, nullptr, 0, &transparentGrey);
    if (kind.gamma > 0)
        png_set_gAMA(png, info, kind.gamma);
    png_write_info(png, info);
    png_set_packing(png);
    if (kind.bitDepth == 16)
        png_set_swap(png);

    const int bytesPerSample = kind.bitDepth == 16 ? 2 : 1;
    std::vector<uint8_t> row(size_t(width) * size_t(channels) * size_t(bytesPerSample));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int channel = 0; channel < channels; ++channel) {
                    const bool isAlpha = hasAlpha && channel == channels - 1;
                    unsigned value = isAlpha ? kAlpha * 257u : sample(x, y, isGrey || isPalette ? 0 : channel);
                    // Only as many levels as the samples hold.
                    value = kind.bitDepth == 16 ? value : (value >> 8) >> (8 - std::min(kind.bitDepth, 8));
                    const size_t at = (size_t(x) * size_t(channels) + size_t(channel)) * size_t(bytesPerSample);
                    std::memcpy(&row[at], &value, size_t(bytesPerSample));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

using PngReadingTest = MediaTest;

TEST_F(PngReadingTest, EveryKindIsReadAsTheFullPictureScaledDown)
{
    constexpr PngKind kKinds[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, true},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, true, true},
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, false},
        {"greyalpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},
        {"greyalpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, true, true},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
    };
    constexpr PixelSize kStored{240, 180};
    for (const PngKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path =
            _folder.Write(std::string(kind.name) + ".png", EncodedPng(kind, kStored.width, kStored.height));
        EXPECT_EQ(ProbeImage(path)->size, kStored);
        const Picture whole = DecodeFrames(path, kStored.width, kStored.height).at(0);
        // Shrunk a whole number of times, where the mean of each pixel's area is the one way to do it; and whole.
        for (const int times : {6, 1}) {
            SCOPED_TRACE(times);
            const PixelSize size{kStored.width / times, kStored.height / times};
            const Picture picture = ToPicture(ReadImage(path, size, ImageFit::Fit));
            EXPECT_TRUE(PicturesMatch(picture, Shrunk(whole, times), 2));
        }
    }
}

TEST_F(PngReadingTest, SixteenBitAndInterlacedPicturesAreShrunkAsTheyCome)
{
    // 21 million pixels, 80 MiB or more when decoded whole.
    constexpr PixelSize kStored{6000, 3500};
    constexpr PngKind kKinds[] = {{"rgb16", PNG_COLOR_TYPE_RGB, 16, false}, {"adam7", PNG_COLOR_TYPE_RGB, 8, true}};
    for (const PngKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path =
            _folder.Write(std::string(kind.name) + ".png", EncodedPng(kind, kStored.width, kStored.height));
        PeakGrowth();
        const Picture picture = ToPicture(ReadImage(path, {1280, 720}, ImageFit::Fit));
#if !defined(__SANITIZE_THREAD__)
        // ThreadSanitizer's shadow of every byte written is resident as well, so the other builds measure the bound.
        EXPECT_LT(PeakGrowth(), 40 << 20);
#endif
        ASSERT_EQ(picture.width, 1234);
        ASSERT_EQ(picture.height, 720);
        // Red grows to the right, green downwards, and blue with both.
        EXPECT_TRUE(IsNear(picture.At(0, 0), {0, 0, 0}, 2));
        EXPECT_TRUE(IsNear(picture.At(617, 360), {128, 128, 128}, 2));
        EXPECT_TRUE(IsNear(picture.At(1233, 719), {255, 255, 255}, 2));
    }
}

TEST_F(PngReadingTest, SixteenBitSamplesOfAnotherGammaAreTurnedIntoSrgbBeforeTheyAreRounded)
{
    // The first 8-bit level of a ramp across, and the darkest of them, spread over the first sixteen columns, which
    // are 0 to 13 in sRGB.
    constexpr PixelSize kStored{4096, 8};
    constexpr PngKind kKinds[] = {
        {"linear", PNG_COLOR_TYPE_GRAY, 16, false, false, 1.0},
        {"gamma", PNG_COLOR_TYPE_RGB, 16, true, false, 0.8},
    };
    const auto srgb = [](double linear) {
        const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
        return uint8_t(std::lround(255 * encoded));
    };
    for (const PngKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const bool isGrey = kind.colourType == PNG_COLOR_TYPE_GRAY;
        const auto stored = [&](int at, int length) { return double(int64_t(at) * 65535 / (length - 1)) / 65535; };
        const auto shown = [&](double sample) { return srgb(std::pow(sample, 1 / kind.gamma)); };
        Picture whole{kStored.width, kStored.height, {}};
        whole.pixels.resize(size_t(kStored.width) * kStored.height);
        for (int y = 0; y < kStored.height; ++y) {
            for (int x = 0; x < kStored.width; ++x) {
                const uint8_t red = shown(stored(x, kStored.width));
                whole.At(x, y) = isGrey ? Pixel{red, red, red}
                                        : Pixel{red, shown(stored(y, kStored.height)),
                                                shown(stored(x + y, kStored.width + kStored.height - 1))};
            }
        }
        const std::string path =
            _folder.Write(std::string(kind.name) + ".png", EncodedPng(kind, kStored.width, kStored.height));
        for (const int times : {1, 4}) {
            SCOPED_TRACE(times);
            const PixelSize size{kStored.width / times, kStored.height / times};
            EXPECT_TRUE(PicturesMatch(ToPicture(ReadImage(path, size, ImageFit::Fit)), Shrunk(whole, times), 1));
        }
    }
}

} // namespace
} // namespace AV
