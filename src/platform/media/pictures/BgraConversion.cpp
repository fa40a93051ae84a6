#include "platform/media/pictures/BgraConversion.h"

#include "platform/media/pictures/ColorMatrix.h"
#include "platform/media/pictures/WideLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace AV {
namespace {

constexpr int kFractionBits = 16;
/// Colour samples are weighed four to a step each way, so interpolated ones come out at 16 times their value.
constexpr int kWeightBits = 4;
/// A mean of four pixels is taken as their sum.
constexpr int kSumBits = 2;

int Fixed(double value, int bits)
{
    return int(std::lround(std::ldexp(value, bits)));
}

/// The engine's matrix from Y and sixteen times U and V, less their black and neutral levels, to red, green and blue
/// at 2^20 times their 8-bit value.
struct ToRgb {
    static constexpr int kBits = kFractionBits + kWeightBits;
    static constexpr int kBlack = 16;
    static constexpr int kNeutral = 128 << kWeightBits;

    ToRgb()
    {
        const ColorMatrix engine;
        const auto slope = [&](Color yuv, int channel) {
            return 255 * (engine.ToRgb(yuv)[channel] - engine.ToRgb({0, 0, 0})[channel]);
        };
        luma = Fixed(slope({1, 0, 0}, 0), kBits);
        redFromV = Fixed(slope({0, 0, 1}, 0), kFractionBits);
        greenFromU = Fixed(slope({0, 1, 0}, 1), kFractionBits);
        greenFromV = Fixed(slope({0, 0, 1}, 1), kFractionBits);
        blueFromU = Fixed(slope({0, 1, 0}, 2), kFractionBits);
    }

    int luma, redFromV, greenFromU, greenFromV, blueFromU;
};

/// The engine's matrix from 8-bit red, green and blue to Y, and from the sums of four pixels' to U and V, at 2^16
/// times their value, offsets and rounding included. Limited range leaves room on both sides, so nothing needs
/// clamping.
struct ToYuv {
    ToYuv()
    {
        const ColorMatrix engine;
        const Color zero = engine.ToYuv({0, 0, 0});
        const auto slope = [&](Color rgb, int channel, int bits) {
            return Fixed((engine.ToYuv(rgb)[channel] - zero[channel]) / 255, bits);
        };
        constexpr int kHalf = 1 << (kFractionBits - 1);
        for (int channel = 0; channel < 3; ++channel) {
            const int bits = channel == 0 ? kFractionBits : kFractionBits - kSumBits;
            rows[channel] = {slope({1, 0, 0}, channel, bits), slope({0, 1, 0}, channel, bits),
                             slope({0, 0, 1}, channel, bits), Fixed(zero[channel], kFractionBits) + kHalf};
        }
    }

    struct Row {
        int red, green, blue, offset;
    };
    std::array<Row, 3> rows;
};

KIV_WIDE_LOOP
void ToBgraRow(const ToRgb& matrix, const uint8_t* __restrict lumas, const int32_t* __restrict blues,
               const int32_t* __restrict reds, uint8_t* __restrict pixels, int width)
{
    const int luma = matrix.luma, redFromV = matrix.redFromV, greenFromU = matrix.greenFromU,
              greenFromV = matrix.greenFromV, blueFromU = matrix.blueFromU;
    constexpr int kHalf = 1 << (ToRgb::kBits - 1);
    for (int x = 0; x < width; ++x) {
        const int y = luma * (lumas[x] - ToRgb::kBlack) + kHalf;
        const int u = blues[x] - ToRgb::kNeutral;
        const int v = reds[x] - ToRgb::kNeutral;
        const auto level = [](int value) { return uint32_t(std::clamp(value >> ToRgb::kBits, 0, 255)); };
        const uint32_t pixel =
            level(y + blueFromU * u) | level(y + greenFromU * u + greenFromV * v) << 8 | level(y + redFromV * v) << 16;
        const uint32_t opaque = pixel | 0xff000000u;
        std::memcpy(pixels + Bitmap::kBytesPerPixel * x, &opaque, sizeof opaque);
    }
}

/// The colour samples at every pixel of a row: three parts of the nearer row of samples and one of the farther, then
/// the same across.
KIV_WIDE_LOOP
void SpreadRow(const uint8_t* __restrict nearer, const uint8_t* __restrict farther, int32_t* __restrict down,
               int32_t* __restrict spread, int samples)
{
    for (int x = 0; x < samples; ++x)
        down[x] = 3 * nearer[x] + farther[x];
    spread[0] = 4 * down[0];
    for (int x = 1; x < samples; ++x) {
        spread[2 * x - 1] = 3 * down[x - 1] + down[x];
        spread[2 * x] = 3 * down[x] + down[x - 1];
    }
    spread[2 * samples - 1] = 4 * down[samples - 1];
}

uint32_t PixelAt(const uint8_t* pixels, int x)
{
    uint32_t pixel;
    std::memcpy(&pixel, pixels + Bitmap::kBytesPerPixel * x, sizeof pixel);
    return pixel;
}

int Channel(uint32_t pixel, int channel)
{
    return int(pixel >> (8 * channel) & 0xff);
}

KIV_WIDE_LOOP
void LumaRow(const ToYuv::Row& mix, const uint8_t* __restrict pixels, uint8_t* __restrict lumas, int width)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t pixel = PixelAt(pixels, x);
        lumas[x] = uint8_t(
            (mix.blue * Channel(pixel, 0) + mix.green * Channel(pixel, 1) + mix.red * Channel(pixel, 2) + mix.offset)
            >> kFractionBits);
    }
}

KIV_WIDE_LOOP
void ColourRow(const ToYuv::Row& blueMix, const ToYuv::Row& redMix, const uint8_t* __restrict upper,
               const uint8_t* __restrict lower, uint8_t* __restrict blues, uint8_t* __restrict reds, int samples)
{
    for (int x = 0; x < samples; ++x) {
        const uint32_t a = PixelAt(upper, 2 * x), b = PixelAt(upper, 2 * x + 1);
        const uint32_t c = PixelAt(lower, 2 * x), d = PixelAt(lower, 2 * x + 1);
        const auto sum = [&](int channel) {
            return Channel(a, channel) + Channel(b, channel) + Channel(c, channel) + Channel(d, channel);
        };
        const int blue = sum(0), green = sum(1), red = sum(2);
        blues[x] = uint8_t((blueMix.blue * blue + blueMix.green * green + blueMix.red * red + blueMix.offset)
                           >> kFractionBits);
        reds[x] =
            uint8_t((redMix.blue * blue + redMix.green * green + redMix.red * red + redMix.offset) >> kFractionBits);
    }
}

} // namespace

void BgraFromYuv(const YuvPicture& picture, uint8_t* pixels, size_t stride)
{
    static const ToRgb kMatrix;
    const Plane luma = picture.GetPlane(0), blue = picture.GetPlane(1), red = picture.GetPlane(2);
    std::vector<int32_t> down(size_t(blue.width)), blues(size_t(luma.width)), reds(size_t(luma.width));
    for (int y = 0; y < luma.height; ++y) {
        const int row = y / 2;
        const int farther = std::clamp(y % 2 == 0 ? row - 1 : row + 1, 0, blue.height - 1);
        SpreadRow(blue.Row(row), blue.Row(farther), down.data(), blues.data(), blue.width);
        SpreadRow(red.Row(row), red.Row(farther), down.data(), reds.data(), red.width);
        ToBgraRow(kMatrix, luma.Row(y), blues.data(), reds.data(), pixels + y * stride, luma.width);
    }
}

void YuvFromBgra(const uint8_t* pixels, size_t stride, const YuvPicture& picture)
{
    static const ToYuv kMatrix;
    const Plane luma = picture.GetPlane(0), blue = picture.GetPlane(1), red = picture.GetPlane(2);
    for (int y = 0; y < luma.height; ++y)
        LumaRow(kMatrix.rows[0], pixels + y * stride, luma.Row(y), luma.width);
    for (int y = 0; y < blue.height; ++y) {
        const uint8_t* upper = pixels + 2 * y * stride;
        ColourRow(kMatrix.rows[1], kMatrix.rows[2], upper, upper + stride, blue.Row(y), red.Row(y), blue.width);
    }
}

} // namespace AV
