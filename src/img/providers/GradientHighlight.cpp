#include "img/providers/GradientHighlight.h"

#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IMGObjectsStandard {
namespace {

constexpr long kEntriesPerPixel = 4;
/// In pixels. Keeps a document from asking for any amount of memory.
constexpr long kThickestBand = 1 << 18;
constexpr double kAngleTolerance = 1e-16;

RGBQUAD Blend(RGBQUAD band, RGBQUAD old)
{
    if (band.alpha == 0)
        return old;
    if (old.alpha == 0)
        return band;
    const auto over = [&](int light, int below) {
        return uint8_t(std::min(light + below * (255 - band.alpha) / 256, 255));
    };
    const int alpha = old.alpha >= 254 ? 255 : band.alpha + old.alpha - (band.alpha * old.alpha + 255) / 256;
    return {over(band.blue, old.blue), over(band.green, old.green), over(band.red, old.red), uint8_t(alpha)};
}

} // namespace

void GradientHighlight::Draw(const PixelBuffer& image) const
{
    const std::vector<RGBQUAD> map = MakeColorMap(image.height);
    if (map.empty())
        return;

    const double slope = std::tan(direction / 180 * std::numbers::pi);
    image.Fill([&](long column, long row) {
        const double entry = kEntriesPerPixel * CalcDistance(image, column, row, slope) + 0.5;
        const RGBQUAD old = image.Pixel(column, row);
        return entry < map.size() ? Blend(map[size_t(entry)], old) : old;
    });
}

std::vector<RGBQUAD> GradientHighlight::MakeColorMap(long imageHeight) const
{
    const long pixels = std::clamp(Base::TruncateToInteger(thickness * imageHeight), 0L, kThickestBand);
    std::vector<RGBQUAD> map(kEntriesPerPixel * pixels);
    for (size_t i = 0; i < map.size(); ++i) {
        const double x = 1.3 * i / map.size();
        const auto weight = static_cast<uint64_t>(std::exp2(-4 * x * x) * 256);
        const auto byte = [&](double level) { return uint8_t(Base::TruncateToInteger(level * 255) * weight >> 8); };
        map[i] = {byte(blue), byte(green), byte(red), byte(alpha)};
    }
    return map;
}

double GradientHighlight::CalcDistance(const PixelBuffer& image, long column, long row, double slope) const
{
    const double aspect = double(image.width) / image.height;
    const double dx = column - centerX * image.width;
    const double dy = centerY * image.height - row;
    if (std::abs(direction) <= kAngleTolerance)
        return std::abs(std::trunc(dy));
    if (std::abs(direction - 90) <= kAngleTolerance)
        return std::abs(std::trunc(dx * aspect));

    const double footX = (dy + dx / slope) / (1 / slope + slope);
    return std::hypot((dx - footX) * aspect, dy - footX * slope);
}

} // namespace IMGObjectsStandard
