#include "nemo/nodes/CustomFilterNode.h"

#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 10;
constexpr size_t kInputCount = 4;

bool Mentions(const Value& declarations, std::string_view name)
{
    return declarations.GetString().find(name) != std::string::npos;
}

} // namespace

std::shared_ptr<INode> CustomFilterNodeCreator()
{
    return std::make_shared<CustomFilterNode>();
}

CustomFilterNode::CustomFilterNode()
    : NemoNode(ntFilter, "CustomFilterNode")
{
    SetInputCount(kInputCount);
}

const ClassParmMap& CustomFilterNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void CustomFilterNode::AddMappings(ClassParmMap& map) const
{
    NemoNode::AddMappings(map);
    map.AddParameter("VertexParameters", &CustomFilterNode::_vertexParameters);
    map.AddParameter("VertexOperation", &CustomFilterNode::_vertexOperation);
    map.AddParameter("PostVertexOperation", &CustomFilterNode::_postVertexOperation);
    map.AddParameter("PixelParameters", &CustomFilterNode::_pixelParameters);
    map.AddParameter("PixelOperation", &CustomFilterNode::_pixelOperation);
    map.AddParameter("CompleteVertexShader", &CustomFilterNode::_completeVertexShader);
    map.AddParameter("CompletePixelShader", &CustomFilterNode::_completePixelShader);
}

Value CustomFilterNode::GetParameterValue(std::string_view name) const
{
    const Value* free = _freeParameters.Find(name);
    return free ? *free : NemoNode::GetParameterValue(name);
}

bool CustomFilterNode::SetParameterValue(std::string_view name, const Value& value)
{
    if (!NemoNode::SetParameterValue(name, value))
        _freeParameters.Set(name, value);
    return true;
}

bool CustomFilterNode::Render(const RenderContext& context)
{
    TexUsage texUsage = txuNone;
    std::vector<TexturePtr> inputs(kInputCount);
    for (size_t index = 0; index < kInputCount; ++index) {
        if (!GetInput(index))
            continue;
        texUsage |= UseSet(index, txuSample);
        inputs[index] = GetInputOrTransparent(index, context);
        context.SelectState(nsTextureDefault, int(index));
    }

    if (!_shader || _shader->GetState() == rsDestroyed)
        _shader = context.render.CreateResourceGPU(GetSources(texUsage, context));
    SetStandardShaderParameters(*_shader, false, texUsage, context);
    SendPixelSize();
    _freeParameters.Send(*_shader);
    FullscreenPass{.shader = _shader, .inputs = std::move(inputs), .target = GetOutputResource()}.Draw(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "CustomFilterNode Result", GetNodeName());
    return true;
}

ShaderSettings CustomFilterNode::GetSources(TexUsage texUsage, const RenderContext& context) const
{
    if (!_completeVertexShader.GetString().empty() && !_completePixelShader.GetString().empty())
        return {ruStatic, _completeVertexShader.GetString(), _completePixelShader.GetString()};

    std::string vertex = GetStandardShaderCode(sctVertex, false, texUsage, context,
                                               {{"AdditionalParameters", _vertexParameters.GetString()},
                                                {"VertexOperation", _vertexOperation.GetString()},
                                                {"PostVertexOperation", _postVertexOperation.GetString()}});
    std::string pixel = GetStandardShaderCode(
        sctPixel, false, texUsage, context,
        {{"AdditionalParameters", _pixelParameters.GetString()}, {"PixelOperation", _pixelOperation.GetString()}});
    return {ruStatic, std::move(vertex), std::move(pixel)};
}

void CustomFilterNode::SendPixelSize() const
{
    const ImageSettings& output = GetOutputResource()->GetImageSettings();
    for (const auto& [name, pixels] :
         {std::pair("PixelWidth", output.width), std::pair("PixelHeight", output.height)}) {
        if (Mentions(_vertexParameters, name))
            _shader->SetVertexParm(name, 1.0 / pixels);
        if (Mentions(_pixelParameters, name))
            _shader->SetPixelParm(name, 1.0 / pixels);
    }
}

} // namespace NemoNodesStandard
