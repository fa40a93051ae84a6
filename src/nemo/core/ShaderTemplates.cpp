#include "nemo/core/ShaderTemplates.h"

#include "base/Text.h"

namespace Nemo {
namespace {

constexpr std::string_view kVertexTemplate = R"glsl(
/*~AdditionalParameters~*/
/*~AdditionalFunctions~*/
uniform mat4 ModelViewProjection;
attribute vec4 Position;
//TX0attribute TX0TYPE TexCoord0;
//TX1attribute TX1TYPE TexCoord1;
//TX2attribute TX2TYPE TexCoord2;
//TX3attribute TX3TYPE TexCoord3;
//TX4attribute TX4TYPE TexCoord4;
//TX0varying TX0TYPE OutTexCoord0;
//TX1varying TX1TYPE OutTexCoord1;
//TX2varying TX2TYPE OutTexCoord2;
//TX3varying TX3TYPE OutTexCoord3;
//TX4varying TX4TYPE OutTexCoord4;

void main()
{
    /*~VertexOperation~*/
    gl_Position = Position * ModelViewProjection;
    //TX0 OutTexCoord0 = TexCoord0;
    //TX1 OutTexCoord1 = TexCoord1;
    //TX2 OutTexCoord2 = TexCoord2;
    //TX3 OutTexCoord3 = TexCoord3;
    //TX4 OutTexCoord4 = TexCoord4;
    /*~PostVertexOperation~*/
}
)glsl";

// Medium precision can be 16 bits, too few to tell the columns of a frame apart, and a plain copy takes the software
// renderer's fast path only if its samples are full floats. Mesa's software renderer draws a shader of nothing but
// samples and products, into and from textures kept as B, G, R, A, on a fast path of eight-bit arithmetic whose
// products come out wrong. Clamping the colour, which its write to eight bits does anyway, keeps a shader off that
// path; FullscreenSources leaves the clamp out of a plain copy, which the path draws right.
constexpr std::string_view kPixelTemplate = R"glsl(
precision highp float;
precision highp sampler2D;
//SM0uniform sampler2D sampler0;
//SM1uniform sampler2D sampler1;
//SM2uniform sampler2D sampler2;
//SM3uniform sampler2D sampler3;
//SM4uniform sampler2D sampler4;
//TX0varying TX0TYPE OutTexCoord0;
//TX1varying TX1TYPE OutTexCoord1;
//TX2varying TX2TYPE OutTexCoord2;
//TX3varying TX3TYPE OutTexCoord3;
//TX4varying TX4TYPE OutTexCoord4;
/*~AdditionalParameters~*/
/*~AdditionalFunctions~*/

void main()
{
    vec4 color = vec4(1.0, 1.0, 1.0, 1.0);
    /*~PixelOperation~*/
    gl_FragColor = clamp(color, 0.0, 1.0);
}
)glsl";

std::string_view GlslTypeOf(TexCoordUsage usage)
{
    switch (usage) {
    case txuFloat1:
        return "float";
    case txuFloat3:
        return "vec3";
    case txuColor:
    case txuFloat4:
        return "vec4";
    default:
        return "vec2";
    }
}

/// Gives a role ("FIL", "SHP" or "CLR") to a set. The first set to ask uses the markers up.
void AssignRole(std::string& code, const std::string& role, const std::string& set)
{
    ReplaceMarker(code, role + "SAM", "sampler" + set);
    ReplaceMarker(code, role + "CRD", "OutTexCoord" + set);
    ReplaceMarker(code, "//" + role);
}

void SwitchOnSet(std::string& code, const std::string& set, TexCoordUsage usage, bool directXSamplers)
{
    ReplaceMarker(code, "//TX" + set);
    if (usage == txuSampleFill || usage == txuSampleShape || usage == txuSample) {
        ReplaceMarker(code, "//SM" + set);
        if (directXSamplers)
            ReplaceMarker(code, "//DX-SM" + set);
    }

    if (usage == txuSampleFill)
        AssignRole(code, "FIL", set);
    else if (usage == txuSampleShape)
        AssignRole(code, "SHP", set);
    else if (usage == txuColor)
        AssignRole(code, "CLR", set);

    ReplaceMarker(code, "TX" + set + "TYPE", GlslTypeOf(usage));
}

} // namespace

std::string_view GetStandardTemplate(ShaderCodeType type)
{
    return type == sctVertex ? kVertexTemplate : type == sctPixel ? kPixelTemplate : "";
}

void DoStandardReplacements(std::string& code, TexUsage texUsage, ShaderSnippets snippets, bool directXSamplers)
{
    for (const ShaderSnippet& snippet : snippets)
        InsertSnippet(code, snippet);

    for (size_t set = 0; set < kTexCoordSetCount; ++set) {
        if (const TexCoordUsage usage = UsageOfSet(texUsage, set); usage != txuNone)
            SwitchOnSet(code, std::to_string(set), usage, directXSamplers);
    }
}

void ReplaceMarker(std::string& code, std::string_view marker, std::string_view text)
{
    code = Base::ReplaceAll(code, marker, text);
}

void InsertSnippet(std::string& code, const ShaderSnippet& snippet)
{
    ReplaceMarker(code, std::string("/*~").append(snippet.point).append("~*/"), snippet.text);
}

} // namespace Nemo
