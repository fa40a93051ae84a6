#include "nemo/nodes/TextLayerNode.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr size_t kCurveSet = 2;
constexpr int32_t kPlainBlend = 1;
/// A frame that is narrower and lower than this is supersampled.
constexpr uint32_t kSupersampleBelow = 1024;
/// From this supersampled height on, the least blur is two pixels.
constexpr uint32_t kWideBlurHeight = 1080;

/// Has to come before anything else in the shader.
constexpr std::string_view kDerivativesExtension = "#extension GL_OES_standard_derivatives : enable\n";

// A triangle inside a glyph has constant coordinates and so no gradient: only the sign of its distance counts.
// The derivatives are those of the signed coordinates: their absolute values fold over at a triangle's edge.
constexpr std::string_view kCurveCoverage = R"glsl({
        bool concave = OutTexCoord2.x < 0.0 || OutTexCoord2.y < 0.0;
        vec2 curve = abs(OutTexCoord2.xy);
        vec2 signs = step(0.0, OutTexCoord2.xy) * 2.0 - 1.0;
        vec2 alongX = dFdx(OutTexCoord2.xy) * signs;
        vec2 alongY = dFdy(OutTexCoord2.xy) * signs;
        vec2 gradient = vec2(2.0 * curve.x * alongX.x - alongX.y, 2.0 * curve.x * alongY.x - alongY.y);
        float pixelsOutside = (curve.x * curve.x - curve.y) / max(length(gradient), 1.0e-12);
        float alpha = 2.0 - pixelsOutside;
        color *= clamp(concave ? 1.0 - alpha : alpha, 0.0, 1.0);
    })glsl";

bool HasCurves(TexUsage texUsage)
{
    const TexCoordUsage usage = UsageOfSet(texUsage, kCurveSet);
    return usage != txuNone && usage != txuFloat1;
}

} // namespace

std::shared_ptr<INode> TextLayerNodeCreator()
{
    return std::make_shared<TextLayerNode>();
}

TextLayerNode::TextLayerNode()
    : LayerNode("TextLayerNode")
{
}

const ClassParmMap& TextLayerNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

bool TextLayerNode::Render(const RenderContext& context)
{
    const TexUsage texUsage = PrepareMesh(context);
    if (GetMesh().HasSet(0) && GetMesh().HasSet(kCurveSet))
        RenderText(context, texUsage);
    else
        ClearOutput(context);
    return true;
}

void TextLayerNode::RenderText(const RenderContext& context, TexUsage texUsage)
{
    const Passes passes = PlanPasses();
    // In a texture of its own, the text stands on a transparent ground, as a last pass that replaced the whole
    // texture would leave it; this one blends over the region that the text reaches, so the ground is cleared first.
    if (GetOutputResource()->CanClear() && !passes.specialBlend)
        RenderClear(context, GetOutputResource());
    else
        ClearOutput(context);
    DrawThroughPasses(context, PrepareShader(context, texUsage), passes);
}

const ShaderPtr& TextLayerNode::PrepareShader(const RenderContext& context, TexUsage texUsage)
{
    const bool lighting = DoUseLighting(context.scene);
    const ShaderPtr& shader = UpdateShader(_textShader, context, texUsage, "nrCustom", [&] {
        const std::string pixel =
            GetStandardShaderCode(sctPixel, lighting, texUsage, context,
                                  {{"PostSampleOperation", HasCurves(texUsage) ? kCurveCoverage : ""}});
        return ShaderSettings(ruStatic, GetStandardShaderCode(sctVertex, lighting, texUsage, context),
                              std::string(kDerivativesExtension) + pixel);
    });
    SetStandardShaderParameters(*shader, lighting, texUsage, context);
    return shader;
}

LayerNode::Passes TextLayerNode::PlanPasses() const
{
    ImageSettings image = GetOutputResource()->GetImageSettings();
    const bool supersampled = image.width < kSupersampleBelow && image.height < kSupersampleBelow;
    if (supersampled) {
        image.width *= 2;
        image.height *= 2;
        FillInternalImageSettings(image);
    }

    // A special blend can change the output even where the layer is transparent.
    const bool specialBlend = int32_t(_specialBlend) != kPlainBlend;
    return {.image = image,
            .size = GetSizeRadii(image),
            .blur = GetBlurRadii(image, supersampled && image.height >= kWideBlurHeight ? 2 : 1),
            .bounds = specialBlend ? FrameRegion() : GetMeshBounds(),
            .specialBlend = specialBlend};
}

} // namespace NemoNodesStandard
