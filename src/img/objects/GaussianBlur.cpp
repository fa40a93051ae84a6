#include "img/objects/GaussianBlur.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// The weights are those of Coeff, which no node can take as a matrix.
constexpr char kOperation[] = R"(
    const float corner = 0.004424;
    const float edge = 0.004434;
    const float middle = 0.004444;
    vec2 point = OutTexCoord0.xy;
    vec4 corners = texture2D(sampler0, point + vec2( Strength, -Strength))
                 + texture2D(sampler0, point + vec2(-Strength, -Strength))
                 + texture2D(sampler0, point + vec2( Strength,  Strength))
                 + texture2D(sampler0, point + vec2(-Strength,  Strength));
    vec4 edges = texture2D(sampler0, point + vec2(0.0, -Strength))
               + texture2D(sampler0, point + vec2(0.0,  Strength))
               + texture2D(sampler0, point + vec2( Strength, 0.0))
               + texture2D(sampler0, point + vec2(-Strength, 0.0));
    vec4 sum = corner * corners + edge * edges + middle * texture2D(sampler0, point);
    color = sum / (4.0 * corner + 4.0 * edge + middle);
)";

} // namespace

void GaussianBlur::InitializeType(MyType& type)
{
    ExposeTextureStage(type);
    type.AddParameterTypes({
        {"Strength", Strength, 0.0039, "slider,0.0,0.02,0.0001", "GaussianBlur"},
        {"Coeff", Coeff, "", "string", "GaussianBlur", usageInternal},
    });
}

GaussianBlur::GaussianBlur(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "gaussianblur.sam",
        .uniforms = "Strength,|000,1,0",
        .declarations = "uniform float Strength;\n",
        .operation = kOperation,
    });
    Parms()[Coeff].SetValue("#{0.004424,0.004434,0.004424,0.0,"
                            "0.004434,0.004444,0.004434,0.0,"
                            "0.004424,0.004434,0.004424,0.0,"
                            "0.0,0.0,0.0,0.0}");
}

} // namespace IMGObjectsStandard
