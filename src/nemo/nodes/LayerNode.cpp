#include "nemo/nodes/LayerNode.h"

#include "base/Text.h"
#include "nemo/core/PooledTexture.h"

#include <algorithm>
#include <cmath>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;
constexpr double kReferenceHeight = 480;
/// Wider than any frame, and small enough to add up.
constexpr int64_t kMaxRadius = 1 << 20;
/// Pixels that a pass can reach beyond its radius, by interpolation and by scaling down.
constexpr int32_t kPassSlack = 2;

/// Truncates towards zero, so a negative length comes out one smaller than its positive twin.
int32_t ToRadius(double pixels)
{
    return int32_t(std::abs(std::clamp(Base::TruncateToInteger(pixels + 0.5), -kMaxRadius, kMaxRadius)));
}

/// The region with a margin in pixels, out to whole pixels and cut to the frame.
FrameRegion Widen(const FrameRegion& region, int32_t marginX, int32_t marginY, const ImageSettings& image)
{
    const auto width = float(image.width);
    const auto height = float(image.height);
    const auto inFrame = [](float coordinate) { return std::clamp(coordinate, 0.0f, 1.0f); };
    return {inFrame((std::floor(region.left * width) - float(marginX)) / width),
            inFrame((std::floor(region.bottom * height) - float(marginY)) / height),
            inFrame((std::ceil(region.right * width) + float(marginX)) / width),
            inFrame((std::ceil(region.top * height) + float(marginY)) / height)};
}

/// A pass is a flat picture: it is neither culled nor has it a depth.
void SelectFlatStates(const RenderContext& context)
{
    context.SelectState(nsDepthDefault);
    context.SelectState(nsRasterDefault);
}

} // namespace

LayerNode::LayerNode(std::string_view className)
    : GeometryNode(ntGeometry, className)
{
    SetInputCount(2);
}

void LayerNode::AddMappings(ClassParmMap& map) const
{
    GeometryNode::AddMappings(map);
    map.AddParameter("Size", &LayerNode::_size);
    map.AddParameter("Blur", &LayerNode::_blur);
    for (size_t stream = 0; stream < LayerMesh::kStreamCount; ++stream) {
        map.AddParameter(std::string(LayerMesh::kDataNames[stream]), [stream](NemoNode& node) -> Value& {
            return static_cast<LayerNode&>(node)._mesh.GetData(stream);
        });
    }
    for (size_t set = 0; set < kTexCoordSetCount; ++set) {
        map.AddParameter(std::string(LayerMesh::kUsageNames[set]), [set](NemoNode& node) -> Value& {
            return static_cast<LayerNode&>(node)._mesh.GetUsageText(set);
        });
    }
}

bool LayerNode::SetParameterValue(std::string_view name, const Value& value)
{
    if (GeometryNode::SetParameterValue(name, value))
        _mesh.NoteAssignment(name);
    return true;
}

// The mesh

TexUsage LayerNode::PrepareMesh(const RenderContext& context)
{
    const TexUsage texUsage = _mesh.Prepare(context, GetInputResource(0) != nullptr, GetInputResource(1) != nullptr);
    // The soft edge reads set 0.
    return double(_edgeSmooth) > 0 && UsageOfSet(texUsage, 0) == txuNone ? texUsage | txuCoord : texUsage;
}

FrameRegion LayerNode::GetMeshBounds() const
{
    return _mesh.GetBounds(_modelView.GetMatrix().Multiply(_projection.GetMatrix()));
}

void LayerNode::DrawMesh(const RenderContext& context, const ShaderPtr& shader, const TexturePtr& target)
{
    if (!_mesh.IsDrawable())
        return;

    SelectStates(context);
    context.SelectState(nsBlendGeometryMixup);

    Selection selection(context.render);
    selection.Select(shader);
    _mesh.Select(selection, GetInputResource(1) != nullptr);
    SelectInputs(context);
    selection.Target(target);
    context.render.DrawPrimitives();
    DeSelectInputs(context);
}

void LayerNode::ClearOutput(const RenderContext& context)
{
    SelectTarget(context);
    DeSelectTarget(context);
}

// The passes

std::optional<LayerNode::Radii> LayerNode::GetSizeRadii(const ImageSettings& image) const
{
    if (int32_t(_size) == 0)
        return std::nullopt;
    const int32_t vertical = ToRadius(double(_size) * (image.height / kReferenceHeight));
    return Radii{ToRadius(vertical / image.pixelAspect), vertical};
}

LayerNode::Radii LayerNode::GetBlurRadii(const ImageSettings& image, int32_t radiusForZero) const
{
    const auto nonZero = [&](int32_t radius) { return radius != 0 ? radius : radiusForZero; };
    const int32_t vertical = nonZero(ToRadius(std::max(0.0, double(_blur)) * (image.height / kReferenceHeight)));
    return {nonZero(ToRadius(vertical / image.pixelAspect)), vertical};
}

void LayerNode::DrawThroughPasses(const RenderContext& context, const ShaderPtr& shader, const Passes& passes)
{
    const PooledTexture layer(context.instance, GetNodeClassName(), passes.image);
    const PooledTexture temporary(context.instance, GetNodeClassName(), passes.image);

    // The passes write as far from the mesh as they can spread it, and read as far again.
    const Radii size = passes.size.value_or(Radii());
    const Radii blur = passes.blur.value_or(Radii());
    const int32_t reachX = size.horizontal + blur.horizontal + 2 * kPassSlack;
    const int32_t reachY = size.vertical + blur.vertical + 2 * kPassSlack;
    const FrameRegion written = Widen(passes.bounds, reachX, reachY, passes.image);
    const FrameRegion read = Widen(written, reachX, reachY, passes.image);

    SelectFlatStates(context);
    context.SelectState(nsBlendDefault);
    RenderClear(context, layer.Get(), read);
    if (written != FrameRegion())
        RenderClear(context, temporary.Get(), read);

    DrawMesh(context, shader, layer.Get());
    context.instance.DebugResource(kDebugLevel, layer.Get(), "TextLayer - RenderText", GetNodeName());

    const Workspace workspace = {layer.Get(), temporary.Get(), written, passes.specialBlend};
    if (passes.size)
        RenderSize(context, size, workspace, /*lastPass=*/!passes.blur);
    if (passes.blur)
        RenderBlur(context, blur, workspace);
}

void LayerNode::RenderSize(const RenderContext& context, Radii radii, const Workspace& workspace, bool lastPass)
{
    const auto operation = int32_t(_size) < 0 ? LayerFilter::opShrink : LayerFilter::opGrow;
    _sizeFilters.horizontal.Configure(operation, radii.horizontal);
    _sizeFilters.vertical.Configure(operation, radii.vertical);
    RenderFilter(context, _sizeFilters, workspace, lastPass);
}

void LayerNode::RenderBlur(const RenderContext& context, Radii radii, const Workspace& workspace)
{
    _blurFilters.horizontal.Configure(LayerFilter::opBlur, radii.horizontal);
    _blurFilters.vertical.Configure(LayerFilter::opBlur, radii.vertical);
    RenderFilter(context, _blurFilters, workspace, /*lastPass=*/true);
}

/// From the layer's texture through the temporary one, and back or into the output.
void LayerNode::RenderFilter(const RenderContext& context, FilterPair& filters, const Workspace& workspace,
                             bool lastPass)
{
    // Without blending a draw replaces what is there, so the working textures need no clearing in between.
    SelectFlatStates(context);
    context.SelectState(nsBlendDefault);
    filters.horizontal.Draw(context, workspace.layer, workspace.temporary, workspace.region);
    context.instance.DebugResource(kDebugLevel, workspace.temporary, filters.horizontalLabel, GetNodeName());

    if (lastPass)
        context.SelectState(nsBlendGeometryMixup);
    if (lastPass && workspace.specialBlend) {
        SelectStates(context);
        SelectFlatStates(context);
    }
    const TexturePtr& destination = lastPass ? GetOutputResource() : workspace.layer;
    filters.vertical.Draw(context, workspace.temporary, destination, workspace.region);
    context.instance.DebugResource(kDebugLevel, destination, filters.verticalLabel, GetNodeName());
}

} // namespace NemoNodesStandard
