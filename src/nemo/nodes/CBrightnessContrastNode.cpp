#include "nemo/nodes/CBrightnessContrastNode.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr std::string_view kParameters = R"glsl(
uniform float brghRed;
uniform float brghGreen;
uniform float brghBlue;
uniform float cntrRed;
uniform float cntrGreen;
uniform float cntrBlue;
)glsl";

constexpr std::string_view kOperation = R"glsl(
    color = texture2D(sampler0, OutTexCoord0);
    color.rgb += vec3(brghRed, brghGreen, brghBlue) * color.a;
    color.rgb *= vec3(cntrRed, cntrGreen, cntrBlue) * color.a;
)glsl";

} // namespace

std::shared_ptr<INode> BrightnessContrastNodeCreator()
{
    return std::make_shared<CBrightnessContrastNode>();
}

CBrightnessContrastNode::CBrightnessContrastNode()
    : FilterNode("BrightnessContrastNode")
{
}

const ClassParmMap& CBrightnessContrastNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void CBrightnessContrastNode::AddMappings(ClassParmMap& map) const
{
    FilterNode::AddMappings(map);
    map.AddParameter("BrightnessRed", &CBrightnessContrastNode::_brightnessRed);
    map.AddParameter("BrightnessGreen", &CBrightnessContrastNode::_brightnessGreen);
    map.AddParameter("BrightnessBlue", &CBrightnessContrastNode::_brightnessBlue);
    map.AddParameter("ContrastRed", &CBrightnessContrastNode::_contrastRed);
    map.AddParameter("ContrastGreen", &CBrightnessContrastNode::_contrastGreen);
    map.AddParameter("ContrastBlue", &CBrightnessContrastNode::_contrastBlue);
}

bool CBrightnessContrastNode::Render(const RenderContext& context)
{
    const ShaderPtr shader = GetFilterShader(context, "nrBrightnessContrastNodeGPU", kParameters, kOperation);
    shader->SetPixelParm("brghRed", _brightnessRed);
    shader->SetPixelParm("brghGreen", _brightnessGreen);
    shader->SetPixelParm("brghBlue", _brightnessBlue);
    shader->SetPixelParm("cntrRed", _contrastRed);
    shader->SetPixelParm("cntrGreen", _contrastGreen);
    shader->SetPixelParm("cntrBlue", _contrastBlue);
    DrawResult(context, shader, "BrightnessContrastNode Result");
    return true;
}

} // namespace NemoNodesStandard
