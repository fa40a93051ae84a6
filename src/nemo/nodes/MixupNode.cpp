#include "nemo/nodes/MixupNode.h"

#include "base/Text.h"
#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 11;

constexpr std::string_view shaderStringParms = R"glsl(
uniform float Opacity1;
uniform float Opacity2;

// Keeps 0 / 0 from giving a different colour on each driver.
vec4 divide(vec4 dividend, vec4 divisor)
{
    return dividend / max(divisor, 0.000001);
}

// Multiplies where the key is dark and screens where it is light. Alpha counts towards the luminance.
vec4 overlay(vec4 base, vec4 blend, vec4 key)
{
    float luminance = dot(key, vec4(0.2125, 0.7154, 0.0721, 1.0));
    vec4 multiplied = 2.0 * blend * base;
    vec4 screened = 1.0 - 2.0 * (1.0 - blend) * (1.0 - base);
    return mix(multiplied, screened, clamp((luminance - 0.45) * 10.0, 0.0, 1.0));
}
)glsl";

constexpr std::string_view kOperation = R"glsl(
    vec4 base = texture2D(sampler0, OutTexCoord0) * Opacity1;
    vec4 blend = texture2D(sampler1, OutTexCoord1) * Opacity2;
    color = /*~Formula~*/;
)glsl";

constexpr std::string_view kAlphaRule = R"glsl(
    color.a = base.a * (1.0 - blend.a) + blend.a;
)glsl";

struct BlendMode {
    std::string_view formula;
    bool keepsOwnAlpha = false;
};

constexpr BlendMode kBlendModes[] = {
    {"blend + base * (1.0 - blend.a)"},                               // Normal
    {"(base + blend) * 0.5"},                                         // Average
    {"base.a == 0.0 ? blend : base"},                                 // Behind
    {"vec4(0.0)"},                                                    // Clear
    {"min(blend, base)"},                                             // Darken
    {"max(blend, base)"},                                             // Lighten
    {"blend * base"},                                                 // Multiply
    {"1.0 - (1.0 - blend) * (1.0 - base)"},                           // Screen
    {"1.0 - divide(1.0 - base, blend)"},                              // Color Burn
    {"divide(base, 1.0 - blend)"},                                    // Color Dodge
    {"overlay(base, blend, base)"},                                   // Overlay
    {"2.0 * base * blend + base * base - 2.0 * base * base * blend"}, // Soft Light
    {"overlay(base, blend, blend)"},                                  // Hard Light
    {"base + blend"},                                                 // Add
    {"base - blend"},                                                 // Subtract
    {"abs(blend - base)"},                                            // Difference
    {"1.0 - abs(1.0 - base - blend)"},                                // Inverse Difference
    {"base + blend - 2.0 * base * blend"},                            // Exclusion
    {"base * blend.a", true},                                         // Matte
    {"base + blend", true},                                           // CrossDissolve
};
constexpr int32_t kMatte = 18;

ShaderPtr GetBlendShader(const RenderContext& context, int32_t mode)
{
    if (mode < 0 || mode >= std::ssize(kBlendModes))
        mode = kMatte;

    return context.GetNamedShader(Base::Format("%s-%d", "nrMixupNodeShaderGPU", mode), [&] {
        std::string operation(kOperation);
        InsertSnippet(operation, {"Formula", kBlendModes[mode].formula});
        if (!kBlendModes[mode].keepsOwnAlpha)
            operation += kAlphaRule;
        return FullscreenSources(txuSample | UseSet(1, txuSample), shaderStringParms, operation);
    });
}

} // namespace

std::shared_ptr<INode> MixupNodeCreator()
{
    return std::make_shared<MixupNode>();
}

MixupNode::MixupNode()
    : NemoNode(ntMixup, "MixupNode")
{
    SetInputCount(2);
}

const ClassParmMap& MixupNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void MixupNode::AddMappings(ClassParmMap& map) const
{
    NemoNode::AddMappings(map);
    map.AddParameter("Opacity1", &MixupNode::_opacity1);
    map.AddParameter("Opacity2", &MixupNode::_opacity2);
    map.AddParameter("BlendMode", &MixupNode::_blendMode);
}

bool MixupNode::Render(const RenderContext& context)
{
    const TexturePtr base = GetInputOrTransparent(0, context);
    const TexturePtr blend = GetInputOrTransparent(1, context);
    context.instance.DebugResource(kDebugLevel, base, "MixupNode Base", GetNodeName());
    context.instance.DebugResource(kDebugLevel, blend, "MixupNode Blend", GetNodeName());

    const ShaderPtr shader = GetBlendShader(context, int32_t(_blendMode));
    shader->SetPixelParm("Opacity1", _opacity1);
    shader->SetPixelParm("Opacity2", _opacity2);
    FullscreenPass{.shader = shader, .inputs = {base, blend}, .target = GetOutputResource()}.Draw(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "MixupNode Result", GetNodeName());
    return true;
}

} // namespace NemoNodesStandard
