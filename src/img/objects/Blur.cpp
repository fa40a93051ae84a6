#include "img/objects/Blur.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// GLSL ES wants a constant bound for a loop: the end of the range of Samples.
constexpr char kOperation[] = R"(
    vec2 point = OutTexCoord0.xy;
    vec4 sum = texture2D(sampler0, point);
    float taps = 1.0;
    for (int ring = 0; ring < 5; ++ring) {
        if (ring >= int(Samples))
            break;
        float reach = Step * float(ring);
        sum += texture2D(sampler0, point + reach * vec2( 1.0, -1.0));
        sum += texture2D(sampler0, point + reach * vec2( 0.0, -1.0));
        sum += texture2D(sampler0, point + reach * vec2(-1.0, -1.0));
        sum += texture2D(sampler0, point + reach * vec2(-1.0,  0.0));
        sum += texture2D(sampler0, point + reach * vec2(-1.0,  1.0));
        sum += texture2D(sampler0, point + reach * vec2( 0.0,  1.0));
        sum += texture2D(sampler0, point + reach * vec2( 1.0,  1.0));
        sum += texture2D(sampler0, point + reach * vec2( 1.0,  0.0));
        taps += 8.0;
    }
    color = sum / taps;
)";

} // namespace

void Blur::InitializeType(MyType& type)
{
    ExposeTextureStage(type);
    type.AddParameterTypes({
        {"Step", Step, 0.0039, "slider,0.0,0.02,0.0001", "Blur"},
        {"Samples", Samples, 2, "slider,0.0,5,1", "Blur"},
    });
}

Blur::Blur(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "blur.sam",
        .uniforms = "Step,|000,1,0,"
                    "Samples,|001,1,0",
        .declarations = "uniform float Step;\n"
                        "uniform float Samples;\n",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
