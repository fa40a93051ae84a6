#include "img/objects/LinearBlur.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// GLSL ES wants a constant bound for a loop: the end of the range of Samples.
constexpr char kOperation[] = R"(
    vec2 point = OutTexCoord0.xy;
    float turn = Angle * (3.14159265 / 180.0);
    vec2 stride = Strength * vec2(cos(turn), sin(turn));
    vec4 sum = vec4(0.0);
    float taps = 0.0;
    for (int tap = 0; tap < 6; ++tap) {
        if (float(tap) >= Samples)
            break;
        taps += 1.0;
        sum += texture2D(sampler0, point - taps * stride);
    }
    color = taps > 0.0 ? sum / taps : texture2D(sampler0, point);
)";

} // namespace

void LinearBlur::InitializeType(MyType& type)
{
    ExposeTextureStage(type);
    type.AddParameterTypes({
        {"Samples", Samples, 2.0, "slider,0.0,6.0,1.0", "LinearBlur"},
        {"Angle", Angle, 0.0, "slider,0.0,360.0,1.0", "LinearBlur"},
        {"Strength", Strength, 0.0039, "slider,0.0,0.014,0.0001", "LinearBlur"},
    });
}

LinearBlur::LinearBlur(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "linear.sam",
        .uniforms = "Samples,|001,1,0,"
                    "Angle,|000,1,0,"
                    "Strength,|002,1,0",
        .declarations = "uniform float Angle;\n"
                        "uniform float Samples;\n"
                        "uniform float Strength;\n",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
