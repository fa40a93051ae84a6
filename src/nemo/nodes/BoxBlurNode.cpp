#include "nemo/nodes/BoxBlurNode.h"

#include "nemo/core/PooledTexture.h"
#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr float kAmountPerPicture = 1000;

constexpr std::string_view kParameters = R"glsl(
uniform float SampleDistance;

vec4 average(vec2 direction)
{
    vec4 sum = vec4(0.0);
    for (float tap = -3.0; tap <= 3.0; tap += 1.0)
        sum += texture2D(sampler0, OutTexCoord0 + tap * SampleDistance * direction);
    return sum / 7.0;
}
)glsl";

constexpr std::string_view kHorizontalOperation = "color = average(vec2(1.0, 0.0));";
constexpr std::string_view kVerticalOperation = "color = average(vec2(0.0, 1.0));";

void SetAmount(IResShaderGPU& shader, const Value& amount)
{
    shader.SetPixelParm("SampleDistance", float(amount) / kAmountPerPicture);
}

} // namespace

std::shared_ptr<INode> BoxBlurNodeCreator()
{
    return std::make_shared<BoxBlurNode>();
}

BoxBlurNode::BoxBlurNode()
    : FilterNode("BoxBlurNode")
{
}

const ClassParmMap& BoxBlurNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void BoxBlurNode::AddMappings(ClassParmMap& map) const
{
    FilterNode::AddMappings(map);
    map.AddParameter("AmountHorizontal", &BoxBlurNode::_amountHorizontal);
    map.AddParameter("AmountVertical", &BoxBlurNode::_amountVertical);
}

bool BoxBlurNode::Render(const RenderContext& context)
{
    const ShaderPtr horizontal =
        GetFilterShader(context, "nrBoxBlurNodeHorizontalGPU", kParameters, kHorizontalOperation);
    const ShaderPtr vertical = GetFilterShader(context, "nrBoxBlurNodeVerticalGPU", kParameters, kVerticalOperation);
    SetAmount(*horizontal, _amountHorizontal);
    SetAmount(*vertical, _amountVertical);

    // Blending is on if this node feeds a geometry mixup, and would let the texture's old picture through.
    const PooledTexture intermediate(context.instance, "BoxBlurNode", GetOutputResource()->GetImageSettings());
    context.SelectState(nsBlendDefault);
    FullscreenPass{.shader = horizontal, .inputs = {GetInputOrTransparent(0, context)}, .target = intermediate.Get()}
        .Draw(context);

    // No clear before the last pass: a mixup's shared texture was made black when the render pass took it, and a
    // texture of the node's own is replaced whole by a draw without blending.
    const bool sharesOutput = !GetOutputResource()->CanClear();
    if (sharesOutput)
        context.SelectState(nsBlendGeometryMixup);
    DrawResult(context, vertical, "BoxBlurNode Result", intermediate.Get());
    return true;
}

} // namespace NemoNodesStandard
