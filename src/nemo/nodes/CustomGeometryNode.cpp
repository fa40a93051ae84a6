#include "nemo/nodes/CustomGeometryNode.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;

} // namespace

std::shared_ptr<INode> CustomGeometryNodeCreator()
{
    return std::make_shared<CustomGeometryNode>();
}

CustomGeometryNode::CustomGeometryNode()
    : LayerNode("CustomGeometryNode")
{
}

std::span<const CustomGeometryNode::Snippet> CustomGeometryNode::GetSnippets()
{
    using Node = CustomGeometryNode;
    static constexpr Snippet snippets[] = {
        {"VertexAdditionalParameters", sctVertex, "AdditionalParameters", &Node::_vertexAdditionalParameters},
        {"VertexVertexOperation", sctVertex, "VertexOperation", &Node::_vertexVertexOperation},
        {"VertexPostVertexOperation", sctVertex, "PostVertexOperation", &Node::_vertexPostVertexOperation},
        {"PixelAdditionalParameters", sctPixel, "AdditionalParameters", &Node::_pixelAdditionalParameters},
        {"PixelPreSampleOperation", sctPixel, "PreSampleOperation", &Node::_pixelPreSampleOperation},
        {"PixelPostSampleOperation", sctPixel, "PostSampleOperation", &Node::_pixelPostSampleOperation},
        {"PixelPostLightingOperation", sctPixel, "PostLightingOperation", &Node::_pixelPostLightingOperation},
    };
    return snippets;
}

const ClassParmMap& CustomGeometryNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void CustomGeometryNode::AddMappings(ClassParmMap& map) const
{
    LayerNode::AddMappings(map);
    for (const Snippet& snippet : GetSnippets())
        map.AddParameter(std::string(snippet.parameterName), snippet.text);
}

Value CustomGeometryNode::GetParameterValue(std::string_view name) const
{
    const Value* free = _freeParameters.Find(name);
    return free ? *free : LayerNode::GetParameterValue(name);
}

bool CustomGeometryNode::SetParameterValue(std::string_view name, const Value& value)
{
    if (GetClassParmMap().Contains(name))
        return LayerNode::SetParameterValue(name, value);
    _freeParameters.Set(name, value);
    return true;
}

bool CustomGeometryNode::Render(const RenderContext& context)
{
    const ShaderPtr& shader = PrepareShader(context, PrepareMesh(context));
    ClearOutput(context);
    if (const Passes passes = PlanPasses(); passes.size || passes.blur)
        DrawThroughPasses(context, shader, passes);
    else
        DrawMesh(context, shader, GetOutputResource());

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "CustomGeometry Result", GetNodeName());
    return true;
}

const ShaderPtr& CustomGeometryNode::PrepareShader(const RenderContext& context, TexUsage texUsage)
{
    const ShaderPtr& shader = UpdateShader(_mainShader, context, texUsage, "nrCustom", [&] {
        _shaderMovesVertices =
            !_vertexVertexOperation.GetString().empty() || !_vertexPostVertexOperation.GetString().empty();
        return ShaderSettings(ruStatic, GetSource(sctVertex, texUsage, context),
                              GetSource(sctPixel, texUsage, context));
    });
    SetStandardShaderParameters(*shader, DoUseLighting(context.scene), texUsage, context);
    _freeParameters.Send(*shader);
    return shader;
}

std::string CustomGeometryNode::GetSource(ShaderCodeType stage, TexUsage texUsage, const RenderContext& context) const
{
    // A parameter that holds no text ends the stage's list. The unused places name no insertion point.
    std::array<ShaderSnippet, 4> list;
    size_t count = 0;
    for (const Snippet& snippet : GetSnippets()) {
        if (snippet.stage != stage)
            continue;
        const Value& text = this->*snippet.text;
        if (text.GetType() != vtString)
            break;
        list[count++] = {snippet.point, text.GetString()};
    }
    return GetStandardShaderCode(stage, DoUseLighting(context.scene), texUsage, context,
                                 {list[0], list[1], list[2], list[3]});
}

LayerNode::Passes CustomGeometryNode::PlanPasses() const
{
    const ImageSettings& image = GetOutputResource()->GetImageSettings();
    return {.image = image,
            .size = GetSizeRadii(image),
            .blur = int32_t(_blur) != 0 ? std::optional(GetBlurRadii(image, 0)) : std::nullopt,
            .bounds = _shaderMovesVertices ? FrameRegion() : GetMeshBounds()};
}

} // namespace NemoNodesStandard
