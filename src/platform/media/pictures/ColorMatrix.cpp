#include "platform/media/pictures/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

constexpr double kNeutral = 128;

struct Levels {
    double black;
    double lumaSpan;
    double chromaSpan;
};

Levels LevelsOf(const ColorMatrix& matrix)
{
    return matrix.isFullRange ? Levels{0, 255, 255} : Levels{16, 219, 224};
}

/// One output value as a weighted sum of Y, U and V, in fixed point.
struct Mix {
    static constexpr int kShift = 14;

    /// The row `channel` of the map from `matrix` to the engine's own.
    Mix(const ColorMatrix& matrix, int channel)
    {
        const auto recoded = [&](Color yuv) { return ColorMatrix{}.ToYuv(matrix.ToRgb(yuv))[channel] * (1 << kShift); };
        const double zero = recoded({0, 0, 0});
        y = int(std::lround(recoded({1, 0, 0}) - zero));
        u = int(std::lround(recoded({0, 1, 0}) - zero));
        v = int(std::lround(recoded({0, 0, 1}) - zero));
        offset = int(std::lround(zero)) + (1 << (kShift - 1));
    }

    uint8_t operator()(int luma, int blue, int red) const
    {
        return uint8_t(std::clamp((y * luma + u * blue + v * red + offset) >> kShift, 0, 255));
    }

    int y, u, v, offset;
};

} // namespace

ColorMatrix ColorMatrix::Of(const AVFrame& frame)
{
    const bool isFullRange = frame.color_range == AVCOL_RANGE_JPEG;
    const ColorMatrix bt601{0.299, 0.114, isFullRange};
    const ColorMatrix bt709{.isFullRange = isFullRange};
    switch (frame.colorspace) {
    case AVCOL_SPC_BT709:
        return bt709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
    case AVCOL_SPC_FCC:
        return bt601;
    case AVCOL_SPC_SMPTE240M:
        return {0.212, 0.087, isFullRange};
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return {0.2627, 0.0593, isFullRange};
    default:
        return std::max(frame.width, frame.height) >= 1280 || std::min(frame.width, frame.height) >= 720 ? bt709
                                                                                                         : bt601;
    }
}

Color ColorMatrix::ToRgb(Color yuv) const
{
    const Levels levels = LevelsOf(*this);
    const double luma = (yuv[0] - levels.black) / levels.lumaSpan;
    const double blue = luma + (yuv[1] - kNeutral) / levels.chromaSpan * 2 * (1 - blueWeight);
    const double red = luma + (yuv[2] - kNeutral) / levels.chromaSpan * 2 * (1 - redWeight);
    return {red, (luma - redWeight * red - blueWeight * blue) / (1 - redWeight - blueWeight), blue};
}

Color ColorMatrix::ToYuv(Color rgb) const
{
    const Levels levels = LevelsOf(*this);
    const auto [red, green, blue] = rgb;
    const double luma = redWeight * red + (1 - redWeight - blueWeight) * green + blueWeight * blue;
    return {levels.black + luma * levels.lumaSpan,
            kNeutral + (blue - luma) / (2 * (1 - blueWeight)) * levels.chromaSpan,
            kNeutral + (red - luma) / (2 * (1 - redWeight)) * levels.chromaSpan};
}

void ColorMatrix::Normalize(const YuvPicture& picture) const
{
    if (*this == ColorMatrix{})
        return;
    const Mix toLuma(*this, 0), toBlue(*this, 1), toRed(*this, 2);
    const Plane luma = picture.GetPlane(0), blue = picture.GetPlane(1), red = picture.GetPlane(2);
    for (int row = 0; row < blue.height; ++row) {
        uint8_t* __restrict upper = luma.Row(2 * row);
        uint8_t* __restrict lower = luma.Row(2 * row + 1);
        uint8_t* __restrict blues = blue.Row(row);
        uint8_t* __restrict reds = red.Row(row);
        for (ptrdiff_t x = 0; x < blue.width; ++x) {
            const int u = blues[x], v = reds[x];
            upper[2 * x] = toLuma(upper[2 * x], u, v);
            upper[2 * x + 1] = toLuma(upper[2 * x + 1], u, v);
            lower[2 * x] = toLuma(lower[2 * x], u, v);
            lower[2 * x + 1] = toLuma(lower[2 * x + 1], u, v);
            // Grey is grey in every matrix, so colour does not depend on luma.
            blues[x] = toBlue(0, u, v);
            reds[x] = toRed(0, u, v);
        }
    }
}

} // namespace AV
