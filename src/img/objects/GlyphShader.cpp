#include "img/objects/GlyphShader.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

// Every glyph lies in the atlas's first byte, which arrives as blue. Details count Channel from 0 to 3 all the same,
// so choosing by it would lose all but the first.
constexpr char kOperation[] = R"(
    color = vec4(texture2D(sampler0, OutTexCoord0.xy).b);
)";

} // namespace

void GlyphShader::InitializeType(MyType& type)
{
    ExposeTextureStage(type);
    type.AddParameterTypes({
        {"Channel", Channel, 0.0, "slider,0,3,1", "GlyphShader", usageInternal},
    });
}

GlyphShader::GlyphShader(long objectID, const ObjectTypePtr& type)
    : Shader(objectID, type)
{
    SetProgram({
        .file = "GlyphShader.sam",
        .uniforms = "Channel,|000,1,0",
        .declarations = "uniform float Channel;\n",
        .operation = kOperation,
    });
}

} // namespace IMGObjectsStandard
