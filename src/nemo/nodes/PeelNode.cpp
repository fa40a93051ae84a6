#include "nemo/nodes/PeelNode.h"

#include "nemo/core/ScopedValue.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;

} // namespace

std::shared_ptr<INode> PeelNodeCreator()
{
    return std::make_shared<PeelNode>();
}

PeelNode::PeelNode()
    : GeometryNode(ntGeometry, "PeelNode")
{
    SetInputCount(2);
}

const ClassParmMap& PeelNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void PeelNode::AddMappings(ClassParmMap& map) const
{
    GeometryNode::AddMappings(map);
    map.AddParameter("Radius", &PeelNode::_radius);
    map.AddParameter("Position", &PeelNode::_position);
    map.AddParameter("Direction", &PeelNode::_direction);
    map.AddParameter("Curl", &PeelNode::_curl);
    map.AddParameter("UseBackColor", &PeelNode::_useBackColor);
    map.AddParameter("UseBackImage", &PeelNode::_useBackImage);
    map.AddParameter("BackColorRed", &PeelNode::_backColorRed);
    map.AddParameter("BackColorGreen", &PeelNode::_backColorGreen);
    map.AddParameter("BackColorBlue", &PeelNode::_backColorBlue);
    map.AddParameter("BackColorAlpha", &PeelNode::_backColorAlpha);
    map.AddParameter("NumberOfSubdivisions", &PeelNode::_numberOfSubdivisions);
}

bool PeelNode::Render(const RenderContext& context)
{
    UpdatePage(context.render);
    Selection selection(context.render);
    _page.Select(selection, GetInputResource(1) != nullptr);

    SelectStates(context);
    // The page lies over itself, so it blends even into an output of its own.
    context.SelectState(nsBlendGeometryMixup);
    SelectTarget(context);
    if (int32_t(_useBackColor) != 0) {
        Cull(context.render, cmBack);
        DrawPicture(context);
        Cull(context.render, cmFront);
        DrawBackColor(context);
    } else if (int32_t(_useBackImage) != 0) {
        DrawBothPictures(context);
    } else {
        DrawPicture(context);
    }
    DeSelectTarget(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "PeelNode Result", GetNodeName());
    return true;
}

void PeelNode::UpdatePage(IRender& render)
{
    const PeelShape shape = {float(_radius), float(_position), float(_direction), float(_curl),
                             int32_t(_numberOfSubdivisions)};
    if (!_page.IsEmpty() && shape == _pageShape)
        return;
    _page = MeshBuffers(render, GeneratePeelMesh(shape, GetOutputResource()->GetImageSettings().width));
    _pageShape = shape;
}

void PeelNode::DrawPicture(const RenderContext& context)
{
    SelectShaders(context);
    SelectInputs(context);
    context.render.DrawPrimitives();
    DeSelectInputs(context);
    DeSelectShaders(context);
}

void PeelNode::DrawBackColor(const RenderContext& context)
{
    const ScopedValue red(_tintRed, _backColorRed);
    const ScopedValue green(_tintGreen, _backColorGreen);
    const ScopedValue blue(_tintBlue, _backColorBlue);
    const ScopedValue alpha(_opacity, _backColorAlpha);

    Selection selection(context.render);
    selection.Select(PrepareShader(_backColorShader, context, txuCoord, "PeelNodeBackShader"));
    context.render.DrawPrimitives();
}

// Here input 1 is a picture, not the shape that the standard shader would take it for.
void PeelNode::DrawBothPictures(const RenderContext& context)
{
    const ShaderPtr& shader = PrepareShader(_pictureShader, context, txuSampleFill, "");
    for (const auto& [input, culled] : {std::pair(size_t(0), cmBack), std::pair(size_t(1), cmFront)}) {
        Cull(context.render, culled);
        Selection selection(context.render);
        selection.Select(shader);
        selection.Select(GetInputOrTransparent(input, context));
        context.render.DrawPrimitives();
    }
}

void PeelNode::Cull(IRender& render, CullMode faces) const
{
    render.SelectState(
        render.CreateState(RasterSettings(faces, int32_t(_drawMode) == fmWireframe ? fmWireframe : fmSolid)), 0);
}

const ShaderPtr& PeelNode::PrepareShader(CachedShader& cache, const RenderContext& context, TexUsage texUsage,
                                         std::string_view name)
{
    const bool lighting = DoUseLighting(context.scene);
    UpdateShader(cache, context, texUsage, name, [&] {
        return ShaderSettings(ruStatic, GetStandardShaderCode(sctVertex, lighting, texUsage, context),
                              GetStandardShaderCode(sctPixel, lighting, texUsage, context));
    });
    SetStandardShaderParameters(*cache.shader, lighting, texUsage, context);
    return cache.shader;
}

} // namespace NemoNodesStandard
