#include "img/providers/ImageGradient.h"

#include "base/Assert.h"
#include "img/providers/GradientColorMap.h"
#include "img/providers/GradientHighlight.h"
#include "img/providers/GradientShapes.h"

#include <optional>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

std::optional<GradientShape> ShapeNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, GradientShape> kShapes[] = {
        {ImageGradient::typeLinear, GradientShape::Linear},
        {ImageGradient::typeCircle, GradientShape::Circle},
        {ImageGradient::typeClock, GradientShape::Clock},
        {ImageGradient::typeSpiral, GradientShape::Spiral},
        {ImageGradient::typeParabola, GradientShape::Parabola},
        {ImageGradient::typeFourCorner, GradientShape::FourCorner},
    };
    for (const auto& [shapeName, shape] : kShapes) {
        if (shapeName == name)
            return shape;
    }
    return std::nullopt;
}

} // namespace

void ImageGradient::InitializeType(MyType& type)
{
    constexpr auto group = "Grade";
    constexpr auto shapes =
        "enumstring,Linear=typeLinear,Circle=typeCircle,Clock=typeClock,Spiral=typeSpiral,Parabola=typeParabola";
    type.AddParameterTypes({
        {"GradientType", GradientType, typeLinear, shapes, group},
        {"ColorComponents", ColorComponents, "0.0;0.0;1.0;0.5;1.0;1.0;0.0;0.5", "colormap,3", group},
        {"AlphaComponents", AlphaComponents, "0.0;1.0;1.0;1.0", "colormap,1", group},
        {"Opacity", Opacity, 100.0, "slider,0,100,0.1", group},
        {"Angle", Angle, 0.0, "slider,0,360,0.1", group},
        {"Turns", Turns, 1.0, "slider,0,10,0.01", group},
        {"OffsetX", OffsetX, 50.0, "slider,0,100,0.1", group},
        {"OffsetY", OffsetY, 50.0, "slider,0,100,0.1", group},
        {"HighlightCenterX", HighlightCenterX, 0.5, "slider,0,1,0.001", group},
        {"HighlightCenterY", HighlightCenterY, 0.5, "slider,0,1,0.001", group},
        {"HighlightDirection", HighlightDirection, 0.0, "slider,0,360.0,1.0", group},
        {"HighlightThickness", HighlightThickness, 0.0, "slider,0,1.0,0.001", group},
        {"HighlightColorRed", HighlightColorRed, 1.0, "color", group},
        {"HighlightColorGreen", HighlightColorGreen, 1.0, "", group, usageGrouped},
        {"HighlightColorBlue", HighlightColorBlue, 1.0, "", group, usageGrouped},
        {"HighlightColorAlpha", HighlightColorAlpha, 1.0, "slider,-1.0,1.0,0.001", group},
    });
    type.GetParameterTypeForUpdate(SupportedFiles)->SetDefaultValue("gradient");
}

ImageGradient::ImageGradient(long objectID, const ObjectTypePtr& type)
    : ImageProvider(objectID, type)
{
    Parms()[SourceType].SetValue("srcLocal");
}

bool ImageGradient::FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch)
{
    KIV_ASSERT(bytesPerPixel == 4);
    const PixelBuffer image(*this, buffer, bytesPerPixel, pitch);
    const auto number = [this](long index) { return Parms()[index].GetCalcValue().AsDouble(); };
    const auto text = [this](long index) { return Parms()[index].GetCalcValue().AsString(); };

    const std::optional<GradientShape> shape = ShapeNamed(text(GradientType));
    if (!shape)
        return false;
    BuildGradient(image, {*shape, number(Angle), number(OffsetX) / 100, number(OffsetY) / 100, number(Turns)},
                  GradientColorMap(text(ColorComponents), text(AlphaComponents)));

    const GradientHighlight highlight{
        .centerX = number(HighlightCenterX),
        .centerY = number(HighlightCenterY),
        .direction = number(HighlightDirection),
        .thickness = number(HighlightThickness),
        .red = number(HighlightColorRed),
        .green = number(HighlightColorGreen),
        .blue = number(HighlightColorBlue),
        .alpha = number(HighlightColorAlpha),
    };
    highlight.Draw(image);
    return true;
}

} // namespace IMGObjectsStandard
