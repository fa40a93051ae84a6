#include "img/providers/ImageChecker.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "img/engine/ValueUtilities.h"
#include "img/providers/PixelBuffer.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGObjectsStandard {

void ImageChecker::InitializeType(MyType& type)
{
    constexpr auto group = "Checker";
    type.AddParameterTypes({
        {"PercentOfWidth", PercentOfWidth, 10.0, "slider,0.2,50,0.1", group},
        {"FirstColorRed", FirstColorRed, 0.0, "color", group},
        {"FirstColorGreen", FirstColorGreen, 0.0, "groupedcolor", group, usageGrouped},
        {"FirstColorBlue", FirstColorBlue, 0.0, "groupedcolor", group, usageGrouped},
        {"FirstColorAlpha", FirstColorAlpha, 1.0, "slider,0,1.0,0.001", group},
        {"SecondColorRed", SecondColorRed, 1.0, "color", group},
        {"SecondColorGreen", SecondColorGreen, 1.0, "groupedcolor", group, usageGrouped},
        {"SecondColorBlue", SecondColorBlue, 1.0, "groupedcolor", group, usageGrouped},
        {"SecondColorAlpha", SecondColorAlpha, 1.0, "slider,0,1.0,0.001", group},
    });
    type.GetParameterTypeForUpdate(SupportedFiles)->SetDefaultValue("check");
}

ImageChecker::ImageChecker(long objectID, const ObjectTypePtr& type)
    : ImageProvider(objectID, type)
{
    Parms()[SourceType].SetValue("srcLocal");
}

bool ImageChecker::FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch)
{
    KIV_ASSERT(bytesPerPixel == 4);
    const PixelBuffer image(*this, buffer, bytesPerPixel, pitch);

    const auto number = [this](long index) { return Parms()[index].GetCalcValue().AsDouble(); };
    const auto color = [&](long red, long green, long blue, long alpha) {
        const uint32_t word =
            ValueUtilities::ConvertColorsTo0xAARRGGBB(number(red), number(green), number(blue), number(alpha));
        return RGBQUAD{uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
    };
    const RGBQUAD first = color(FirstColorRed, FirstColorGreen, FirstColorBlue, FirstColorAlpha);
    const RGBQUAD second = color(SecondColorRed, SecondColorGreen, SecondColorBlue, SecondColorAlpha);
    const long cell = std::max(Base::TruncateToInteger(number(PercentOfWidth) / 100 * image.width), 1L);

    image.Fill([&](long column, long row) { return (column / cell + row / cell) % 2 == 0 ? second : first; });
    return true;
}

} // namespace IMGObjectsStandard
