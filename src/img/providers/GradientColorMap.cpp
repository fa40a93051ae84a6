#include "img/providers/GradientColorMap.h"

#include "base/Text.h"

#include <algorithm>
#include <cmath>

namespace IMGObjectsStandard {
namespace {

/// Truncation then gives every byte value an equal share.
constexpr double kLevelScale = 255.9999;
constexpr size_t kColorColumns = 3;
constexpr size_t kAlphaColumn = 3;
constexpr double kDefaultGrey = 0.5;
constexpr double kDefaultAlpha = 0.75;

} // namespace

GradientColorMap::GradientColorMap(std::string_view colorComponents, std::string_view alphaComponents)
{
    const std::vector<Curve> colors = ParseComponents(colorComponents, kColorColumns);
    for (size_t column = 0; column < kColorColumns; ++column)
        BuildComponentMap(colors[column], column, kDefaultGrey);
    BuildComponentMap(ParseComponents(alphaComponents, 1).front(), kAlphaColumn, kDefaultAlpha);
}

std::vector<GradientColorMap::Curve> GradientColorMap::ParseComponents(std::string_view text, size_t count)
{
    // A run of separators counts as one, so only a leading one makes an empty field, which ends the reading.
    std::vector<std::string> fields = Base::Split(text.starts_with(';') ? "" : text, ";");
    std::erase(fields, "");

    std::vector<Curve> curves(count);
    for (size_t stop = 0; stop + count < fields.size(); stop += count + 1) {
        for (size_t i = 0; i < count; ++i)
            curves[i].push_back({Base::LeadingDouble(fields[stop]), Base::LeadingDouble(fields[stop + 1 + i])});
    }
    return curves;
}

void GradientColorMap::BuildComponentMap(const Curve& curve, size_t column, double valueWithoutStops)
{
    const auto rowOf = [&](size_t point) { return curve[point].time * (kRows - 1); };
    size_t next = 0;
    for (long row = 0; row < kRows; ++row) {
        // Passing all points that this row has reached makes a hard step of two at one position.
        while (next < curve.size() && rowOf(next) <= row)
            ++next;

        double value = curve.empty() ? valueWithoutStops : curve[next > 0 ? next - 1 : 0].value;
        if (next > 0 && next < curve.size()) {
            const double step = (curve[next].value - value) / (rowOf(next) - rowOf(next - 1));
            value += step * (row - std::ceil(rowOf(next - 1)));
        }
        _rows[row][column] = value * kLevelScale;
    }
}

RGBQUAD GradientColorMap::GetLinearValue(double position) const
{
    const double x = (kRows - 1) * (std::isfinite(position) ? std::clamp(position, 0.0, 1.0) : 0);
    const auto row = static_cast<long>(x);
    return ToPixel(x > row ? Mix(_rows[row], _rows[row + 1], x - row) : _rows[row]);
}

GradientColorMap::Row GradientColorMap::Mix(const Row& from, const Row& to, double fraction)
{
    Row mixed;
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = from[i] * (1 - fraction) + to[i] * fraction;
    return mixed;
}

RGBQUAD GradientColorMap::ToPixel(const Row& color)
{
    const auto byte = [&](size_t column) { return uint8_t(Base::TruncateToInteger(color[column])); };
    return {.blue = byte(2), .green = byte(1), .red = byte(0), .alpha = byte(kAlphaColumn)};
}

} // namespace IMGObjectsStandard
