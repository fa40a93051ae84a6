#include "app/attributes/Colors.h"

#include <QtMath>

#include <algorithm>

namespace {

constexpr float kSectorDegrees = 60;

float withinOneTurn(float degrees)
{
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

RGBColor colorFromHSV(float hue, float saturation, float value)
{
    const float sectors = withinOneTurn(qRadiansToDegrees(hue)) / kSectorDegrees;
    const float fraction = sectors - std::floor(sectors);
    const float lowest = value * (1 - saturation);
    const float falling = value * (1 - saturation * fraction);
    const float rising = value * (1 - saturation * (1 - fraction));

    const RGBColor bySector[] = {{value, rising, lowest},  {falling, value, lowest}, {lowest, value, rising},
                                 {lowest, falling, value}, {rising, lowest, value},  {value, lowest, falling}};
    // A hue just below 0 is rounded to a full turn.
    return bySector[size_t(sectors) % std::size(bySector)];
}

HSVColor hsvFromRGB(RGBColor color)
{
    const auto [min, max] = std::minmax({color.red, color.green, color.blue});
    if (max == 0)
        return {.hue = -1};

    const float range = max - min;
    float sectors = 0;
    if (range == 0)
        sectors = -1;
    else if (max == color.red)
        sectors = (color.green - color.blue) / range;
    else if (max == color.green)
        sectors = 2 + (color.blue - color.red) / range;
    else
        sectors = 4 + (color.red - color.green) / range;
    return {withinOneTurn(sectors * kSectorDegrees), range / max, max};
}
