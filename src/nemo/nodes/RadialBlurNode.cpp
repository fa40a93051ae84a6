#include "nemo/nodes/RadialBlurNode.h"

#include "base/Text.h"
#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int32_t kSamplesToBothSides = 5;

constexpr std::string_view radialBlurParms = R"glsl(
uniform float centerX;
uniform float centerY;
uniform float steps;
)glsl";

constexpr std::string_view radialBlurShaderString = R"glsl(
    vec2 tangent = vec2(OutTexCoord0.t - centerY, centerX - OutTexCoord0.s);
    float radius = length(tangent);
    vec2 stride = radius > 0.0 ? tangent * (steps / radius) : vec2(0.0);

    float count = 1.0;
    color = texture2D(sampler0, OutTexCoord0);
    for (float index = 1.0; index <= ~SAMPLECOUNT~; index += 1.0) {
        //CCW color += texture2D(sampler0, OutTexCoord0 + index * stride);
        //CCW count += 1.0;
        //CW color += texture2D(sampler0, OutTexCoord0 - index * stride);
        //CW count += 1.0;
    }
    color /= count;
)glsl";

} // namespace

std::shared_ptr<INode> RadialBlurNodeCreator()
{
    return std::make_shared<RadialBlurNode>();
}

RadialBlurNode::RadialBlurNode()
    : FilterNode("RadialBlurNode")
{
}

const ClassParmMap& RadialBlurNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void RadialBlurNode::AddMappings(ClassParmMap& map) const
{
    FilterNode::AddMappings(map);
    map.AddParameter("Samples", &RadialBlurNode::_samples);
    map.AddParameter("CenterX", &RadialBlurNode::_centerX);
    map.AddParameter("CenterY", &RadialBlurNode::_centerY);
    map.AddParameter("Steps", &RadialBlurNode::_steps);
    map.AddParameter("CW", &RadialBlurNode::_cw);
    map.AddParameter("CCW", &RadialBlurNode::_ccw);
}

bool RadialBlurNode::Render(const RenderContext& context)
{
    UpdateShader(context.render);
    _shader->SetPixelParm("centerX", _centerX);
    _shader->SetPixelParm("centerY", _centerY);
    _shader->SetPixelParm("steps", _steps);
    DrawResult(context, _shader, "RadialBlurNode Result");
    return true;
}

void RadialBlurNode::UpdateShader(IRender& render)
{
    const bool counterClockwise = int32_t(_ccw) != 0;
    const bool clockwise = int32_t(_cw) != 0;
    if (counterClockwise && clockwise)
        _samples = kSamplesToBothSides;

    const std::array wanted = {_samples, _ccw, _cw};
    if (_shader && _shader->GetState() != rsDestroyed && wanted == _compiledFor)
        return;

    std::string operation(radialBlurShaderString);
    if (counterClockwise)
        ReplaceMarker(operation, "//CCW");
    if (clockwise)
        ReplaceMarker(operation, "//CW");
    // The # keeps the decimal point, without which GLSL takes the bound for an integer.
    ReplaceMarker(operation, "~SAMPLECOUNT~", Base::Format("%#g", float(_samples)));
    _shader = render.CreateResourceGPU(FullscreenSources(txuSample, radialBlurParms, operation));
    _compiledFor = wanted;
}

} // namespace NemoNodesStandard
