#include "img/objects/ShapeAndFill.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kOperation[] = R"(
    color = texture2D(sampler0, OutTexCoord0.xy);
)";

} // namespace

ShapeAndFill::ShapeAndFill(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "FillAndShape.pix",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
