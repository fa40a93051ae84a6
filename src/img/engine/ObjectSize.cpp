#include "img/engine/ObjectSize.h"

#include "img/engine/Object.h"

namespace IMGEngine {
namespace {

/// Leaves something to touch.
constexpr double kEmptyTextWidth = 0.025;

} // namespace

ObjectSize::ObjectSize(const Object& object)
{
    const auto read = [&](std::string_view name) { return object.Parms()[name].GetCalcValue().AsDouble(); };

    if (object.IsKindOf("Geometry")) {
        width = read("Width");
        height = read("Height");
    }
    if (object.IsKindOf("TextLayer")) {
        contentWidth = read("TextWidth") != 0 ? read("TextWidth") : kEmptyTextWidth;
        contentHeight = read("TextHeight");
        contentX = read("JustifyOffsetX") / 2;
        contentY = read("JustifyOffsetY") / 2;
    } else if (object.IsKindOf("ShapeLayer")) {
        contentWidth = read("ShapeWidth");
        contentHeight = read("ShapeHeight");
    }
}

} // namespace IMGEngine
