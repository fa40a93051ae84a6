#include "img/objects/LumaKeyer.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kOperation[] = R"(
    vec3 keyed = texture2D(sampler0, OutTexCoord0.xy).rgb;
    float luma = dot(keyed, vec3(0.299, 0.587, 0.114));
    color = vec4(keyed * luma, luma);
)";

} // namespace

void LumaKeyer::InitializeType(MyType& type)
{
    ExposeTextureStage(type);
}

LumaKeyer::LumaKeyer(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "lumakeyer.sam",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
