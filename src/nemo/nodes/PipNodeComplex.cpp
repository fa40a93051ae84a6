#include "nemo/nodes/PipNode.h"

#include "nemo/core/PooledTexture.h"
#include "nemo/core/ScopedValue.h"
#include "nemo/nodes/LayerFilter.h"

#include <algorithm>
#include <cmath>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 12;
constexpr std::string_view kSilhouetteOperation = "color.rgb = ColorMultiplier.rgb * color.a;";

/// One colour with a soft edge, and whatever else the selection holds.
void DrawInColor(const RenderContext& context, Selection& selection, const ShaderPtr& shader, const Float4& color,
                 float softness)
{
    shader->SetPixelParm("ColorMultiplier", color);
    shader->SetPixelParm("EdgeSmoothing", softness);
    selection.Select(shader);
    context.render.DrawPrimitives();
}

} // namespace

PipNode::ShadowBox::ShadowBox(const PipParameters& parameters)
{
    for (const size_t axis : {0, 1}) {
        const float halfFrame = parameters.border[axis] + parameters.size[axis] / 2;
        size[axis] = std::abs(parameters.shadowOffset[axis]) + 2 * halfFrame;
        frameCenter[axis] = (parameters.shadowOffset[axis] > 0 ? halfFrame : size[axis] - halfFrame) / size[axis];
    }
}

void PipNode::RenderComplex(const RenderContext& context)
{
    const ShadowBox box(_parameters);
    if (box.size[0] == 0 || box.size[1] == 0) {
        SelectTarget(context);
        DeSelectTarget(context);
        return;
    }

    const PooledTexture intermediate(context.instance, GetNodeClassName(), GetOutputResource()->GetImageSettings());
    if (_picture.IsEmpty())
        CreateRoundedRectangleBuffers(context.render, box);
    FillBox(context, box, intermediate.Get());
    DrawComposite(context, intermediate.Get());
    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "PipNode Result", GetNodeName());
}

void PipNode::CreateRoundedRectangleBuffers(IRender& render, const ShadowBox& box)
{
    const auto [frameX, frameY] = box.frameCenter;
    const RoundedRectangle frame = {
        .center = {frameX - 0.5f, frameY - 0.5f},
        .size = box.Normalise(_parameters.size),
        .crop = _parameters.GetCrop(),
        .border = box.Normalise(_parameters.border),
        .corner = box.Normalise(_parameters.corner),
        .coordinates = RoundedRectangle::rcEdgeDistance,
    };
    if (_parameters.HasFrame())
        _frame = MeshBuffers(render, frame.Generate());

    // The picture is rounded by what the radius exceeds the border.
    const RoundedRectangle picture = {
        .center = frame.center,
        .size = frame.size,
        .crop = frame.crop,
        .corner = {std::max(0.0f, frame.corner[0] - frame.border[0]),
                   std::max(0.0f, frame.corner[1] - frame.border[1])},
    };
    _picture = MeshBuffers(render, picture.Generate());

    const float left = _parameters.center[0] - frameX * box.size[0];
    const float bottom = _parameters.center[1] - frameY * box.size[1];
    PlaneMesh quad;
    AddRectangle(quad, {left, bottom, left + box.size[0], bottom + box.size[1]}, {0, 0, 1, 1});
    _compositeQuad = MeshBuffers(render, quad);
}

/// Makes the unit square fill the frame.
Matrix PipNode::GetBoxTransform(const RenderContext& context) const
{
    Matrix transform;
    transform.Translate(0, 0, -double(_distance));
    if (double(_useMultipliers) != 0) {
        const FullscreenSize frame = GetFullscreenMultipliers(context, double(_distance));
        transform.Scale(frame.x, frame.y, frame.y);
    }
    return transform;
}

const ShaderPtr& PipNode::PrepareShader(const RenderContext& context, CachedShader& cache, TexUsage texUsage,
                                        std::string_view namePrefix, std::string_view postSample)
{
    const bool lighting = DoUseLighting(context.scene);
    const ShaderPtr& shader = UpdateShader(cache, context, texUsage, namePrefix, [&] {
        std::string pixel =
            GetStandardShaderCode(sctPixel, lighting, texUsage, context, {{"PostSampleOperation", postSample}});
        ReplaceMarker(pixel, "/*EDG");
        ReplaceMarker(pixel, "EDG*/");
        return ShaderSettings(ruStatic, GetStandardShaderCode(sctVertex, lighting, texUsage, context),
                              std::move(pixel));
    });
    SetStandardShaderParameters(*shader, lighting, texUsage, context);
    return shader;
}

void PipNode::FillBox(const RenderContext& context, const ShadowBox& box, const TexturePtr& target)
{
    // Depth, tint and opacity belong to the composite.
    const ScopedValue overrides[] = {{_modelView, GetBoxTransform(context)},
                                     {_useDepth, 0},
                                     {_opacity, 1.0},
                                     {_tintRed, 1.0},
                                     {_tintGreen, 1.0},
                                     {_tintBlue, 1.0}};

    context.SelectState(nsDepthDefault);
    context.SelectState(nsBlendDefault);
    RenderClear(context, target);
    SelectStates(context);
    context.SelectState(nsBlendGeometryMixup);

    Selection selection(context.render);
    selection.Target(target);
    if (_parameters.HasShadow())
        DrawShadow(context, box);
    if (_parameters.HasFrame()) {
        // The whole frame is filled; the picture then leaves a ring of it.
        DrawFrame(context, {float(_borderRed), float(_borderGreen), float(_borderBlue), float(_borderOpacity)},
                  float(_borderSoftness) * 2 * _parameters.border[1]);
        context.instance.DebugResource(kDebugLevel, GetOutputResource(), "PipNode Border", GetNodeName());
    }
    DrawPicture(context);
}

void PipNode::DrawShadow(const RenderContext& context, const ShadowBox& box)
{
    const auto [shiftX, shiftY] = box.Normalise(_parameters.shadowOffset);
    Matrix shifted = _modelView.GetMatrix();
    shifted.Translate(shiftX, shiftY, 0);
    const ScopedValue modelView(_modelView, shifted);

    const Float4 color = {float(_shadowRed), float(_shadowGreen), float(_shadowBlue), float(_shadowOpacity)};
    const float softness = std::min(1.0f, float(_shadowSoftness));
    if (_parameters.HasFrame())
        DrawFrame(context, color, softness);
    else
        DrawSilhouette(context, color, softness);
    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "PipNode Shadow", GetNodeName());
}

void PipNode::DrawFrame(const RenderContext& context, const Float4& color, float softness)
{
    Selection selection(context.render);
    _frame.Select(selection, /*hasShape=*/false);
    DrawInColor(context, selection, PrepareShader(context, _borderShader, txuCoord, "nrPN"), color, softness);
}

void PipNode::DrawSilhouette(const RenderContext& context, const Float4& color, float softness)
{
    const TexturePtr shape = GetInputResource(1);
    const ShaderPtr& shader =
        PrepareShader(context, _shadowShader, GetInputUsageWithFill(),
                      shape ? "nrPipShadowOnlyTwoSourcePS" : "nrPipShadowOnlyOneSourcePS", kSilhouetteOperation);

    Selection selection(context.render);
    _picture.Select(selection, shape != nullptr);
    selection.Select(GetInputOrTransparent(0, context));
    if (shape)
        selection.Select(shape, 1);
    DrawInColor(context, selection, shader, color, softness);
}

void PipNode::DrawComposite(const RenderContext& context, const TexturePtr& boxTexture)
{
    // The picture in the box has had its mapping and its soft edge.
    const ScopedValue overrides[] = {{_fillX, 0.0},      {_fillY, 0.0},
                                     {_fillWidth, 1.0},  {_fillHeight, 1.0},
                                     {_edgeSmooth, 0.0}, {_useDepth, int32_t(_useDepth) == 1 ? 1 : 0}};
    const TexturePtr shape = GetInputResource(1);
    SelectStates(context);

    const ShaderPtr& shader = PrepareShader(context, _compositeShader, GetInputUsageWithFill(), "nrPN");
    // The box's texture has the frame's rows, whichever way the picture's run.
    shader->SetVertexParm("FillValues", Float4{1, 1, 0, 0});

    Selection selection(context.render);
    selection.Select(shader);
    _compositeQuad.Select(selection, shape != nullptr);
    selection.Select(boxTexture);
    context.SelectState(nsTextureLinear);
    if (shape) {
        selection.Select(shape, 1);
        context.SelectState(nsTextureLinear, 1);
    }

    SelectTarget(context);
    context.render.DrawPrimitives();
    DeSelectTarget(context);
}

TexUsage PipNode::GetInputUsageWithFill() const
{
    return txuSampleFill | UseSet(1, GetInputResource(1) ? txuSampleShape : txuNone);
}

} // namespace NemoNodesStandard
