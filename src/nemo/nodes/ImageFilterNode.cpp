#include "nemo/nodes/ImageFilterNode.h"

#include "base/Text.h"
#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr std::string_view kParameters = R"glsl(
uniform float regionleft;
uniform float regionright;
uniform float regiontop;
uniform float regionbottom;
)glsl";

constexpr std::string_view kOperation = R"glsl(
    vec4 sample = texture2D(sampler0, OutTexCoord0);
    color = sample;
    if (OutTexCoord0.s >= regionleft && OutTexCoord0.s <= regionright
        && OutTexCoord0.t >= regionbottom && OutTexCoord0.t <= regiontop) {
        /*YUV
        float luma = dot(sample.rgb, vec3(0.299, 0.587, 0.114));
        vec3 yuv = vec3(luma, (sample.b - luma) * 0.565, (sample.r - luma) * 0.713);
        YUV*/
        color = vec4(/*r*/, /*g*/, /*b*/, /*a*/);
    }
)glsl";

constexpr std::string_view kChannelMarkers[] = {"/*r*/", "/*g*/", "/*b*/", "/*a*/"};

std::string ChannelExpression(char source)
{
    switch (source) {
    case 'y':
        return "yuv.r";
    case 'u':
        return "yuv.g";
    case 'v':
        return "yuv.b";
    case '1':
        return "1.0";
    case '0':
        return "0.0";
    default:
        return std::string("sample.") + source;
    }
}

ShaderPtr GetChannelShader(const RenderContext& context, std::string_view channelOutputs)
{
    std::string channels = Base::ToLower(channelOutputs);
    channels.resize(std::size(kChannelMarkers), '0');

    return context.GetNamedShader("nrImageFilterNodeShaderGPU." + channels, [&] {
        std::string operation(kOperation);
        if (channels.find_first_of("yuv") != std::string::npos) {
            ReplaceMarker(operation, "/*YUV");
            ReplaceMarker(operation, "YUV*/");
        }
        for (size_t index = 0; index < channels.size(); ++index)
            ReplaceMarker(operation, kChannelMarkers[index], ChannelExpression(channels[index]));
        return FullscreenSources(txuSample, kParameters, operation);
    });
}

} // namespace

std::shared_ptr<INode> ImageFilterNodeCreator()
{
    return std::make_shared<ImageFilterNode>();
}

ImageFilterNode::ImageFilterNode()
    : FilterNode("ImageFilterNode")
{
}

const ClassParmMap& ImageFilterNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void ImageFilterNode::AddMappings(ClassParmMap& map) const
{
    FilterNode::AddMappings(map);
    map.AddParameter("ChannelOutputs", &ImageFilterNode::_channelOutputs);
    map.AddParameter("ConvolutionKernel", &ImageFilterNode::_convolutionKernel);
    map.AddParameter("RegionLeft", &ImageFilterNode::_regionLeft);
    map.AddParameter("RegionRight", &ImageFilterNode::_regionRight);
    map.AddParameter("RegionTop", &ImageFilterNode::_regionTop);
    map.AddParameter("RegionBottom", &ImageFilterNode::_regionBottom);
}

bool ImageFilterNode::Render(const RenderContext& context)
{
    const ShaderPtr shader = GetChannelShader(context, _channelOutputs.GetString());
    shader->SetPixelParm("regionleft", _regionLeft);
    shader->SetPixelParm("regionright", _regionRight);
    shader->SetPixelParm("regiontop", _regionTop);
    shader->SetPixelParm("regionbottom", _regionBottom);
    DrawResult(context, shader, "ImageFilterNode Result");
    return true;
}

} // namespace NemoNodesStandard
