#include "img/objects/RadialBlurDir.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// GLSL ES wants a constant bound for a loop: the end of the range of Samples.
constexpr char kOperation[] = R"(
    vec2 point = OutTexCoord0.xy;
    vec2 spoke = point - vec2(CenterX, CenterY);
    float radius = length(spoke);
    vec2 tangent = radius > 0.0 ? vec2(spoke.y, -spoke.x) * (Step / radius) : vec2(0.0);
    float side = 2.0 * Direction - 1.0;
    vec4 sum = texture2D(sampler0, point);
    float taps = 1.0;
    for (int tap = 1; tap < 13; ++tap) {
        if (tap >= int(Samples))
            break;
        sum += texture2D(sampler0, point + float(tap) * side * tangent);
        taps += 1.0;
    }
    color = sum / taps;
)";

} // namespace

void RadialBlurDir::InitializeType(MyType& type)
{
    ExposeTextureStage(type);
    type.AddParameterTypes({
        {"Samples", Samples, 2.0, "slider,0.0,13.0,1.0", "RadialBlurDir"},
        {"CenterX", CenterX, 0.5, "slider,0.0,1.0,0.0001", "RadialBlurDir"},
        {"CenterY", CenterY, 0.5, "slider,0.0,1.0,0.0001", "RadialBlurDir"},
        {"Direction", Direction, true, "checkbox", "RadialBlurDir"},
        {"Step", Step, 0.0039, "slider,0.0,0.0156,0.0001", "RadialBlurDir"},
    });
}

RadialBlurDir::RadialBlurDir(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "radialdir.sam",
        .uniforms = "Samples,|000,1,0,"
                    "CenterX,|001,1,0,"
                    "CenterY,|002,1,0,"
                    "Direction,|003,2,-1,"
                    "Step,|004,1,0",
        .declarations = "uniform float Samples;\n"
                        "uniform float CenterX;\n"
                        "uniform float CenterY;\n"
                        "uniform float Direction;\n"
                        "uniform float Step;\n",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
