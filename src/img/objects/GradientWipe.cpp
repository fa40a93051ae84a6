#include "img/objects/GradientWipe.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// The marked lines come alive when the node has a second input.
constexpr char kOperation[] = R"(
    vec4 fill = texture2D(sampler0, OutTexCoord0.xy);
    float kept = 1.0;
//SM1 float order = texture2D(sampler1, OutTexCoord1.xy).r;
//SM1 float bottom = Progress + Softness * Progress - Softness;
//SM1 if (Softness != 0.0)
//SM1     kept = clamp((order - bottom) / Softness, 0.0, 1.0);
//SM1 else
//SM1     kept = Progress < 1.0 ? step(Progress, order) : 0.0;
    float alpha = kept * fill.a;
    color = vec4(fill.rgb * alpha, alpha);
)";

} // namespace

void GradientWipe::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Progress", Progress, 0.0, "slider,0.0,1.0,0.001", "GradientWipe"},
        {"Softness", Softness, 0.015, "slider,0.0,1.0,0.001", "GradientWipe"},
    });
}

GradientWipe::GradientWipe(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "GradientWipe.pix",
        .uniforms = "Progress,!000,1,0,"
                    "Softness,!001,1,0",
        .initialRegisters = "!000,0,!001,0.015",
        .declarations = "uniform float Progress;\n"
                        "uniform float Softness;\n",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
