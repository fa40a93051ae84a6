#include "nemo/nodes/FullscreenPass.h"

#include "nemo/device/Selection.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

void DrawCentredQuad(const RenderContext& context, IResShaderGPU& shader, const Float2& coverage)
{
    // The quad spans -0.5 to 0.5, the viewport -1 to 1.
    Matrix projection;
    projection.Scale(2 * coverage[0], 2 * coverage[1], 1);
    shader.SetVertexParm("ModelViewProjection", projection);

    Selection selection(context.render);
    selection.Select(context.GetBuffer(nrFullScreenVB));
    selection.Select(context.GetBuffer(nrFullScreenIB));
    context.render.DrawPrimitives();
}

} // namespace

ShaderSettings FullscreenSources(TexUsage texUsage, std::string_view parameters, std::string_view operation,
                                 bool plainCopy)
{
    std::string vertex(GetStandardTemplate(sctVertex));
    DoStandardReplacements(vertex, texUsage, {});
    std::string pixel(GetStandardTemplate(sctPixel));
    DoStandardReplacements(pixel, texUsage, {{"AdditionalParameters", parameters}, {"PixelOperation", operation}});
    // The template clamps the colour to keep the software renderer off its fast path, which draws a plain copy right.
    if (plainCopy)
        ReplaceMarker(pixel, "clamp(color, 0.0, 1.0)", "color");
    return {ruStatic, std::move(vertex), std::move(pixel)};
}

void FullscreenPass::Draw(const RenderContext& context) const
{
    const BufferPtr coordinates = context.GetBuffer(flip ? nrFullScreenInvertYTB : nrFullScreenTB);

    Selection selection(context.render);
    selection.Select(shader);
    selection.Select(coordinates);
    for (size_t index = 0; index < inputs.size(); ++index) {
        if (!inputs[index])
            continue;
        const auto unit = int(index);
        if (unit > 0)
            selection.Select(coordinates, unit);
        selection.Select(inputs[index], unit);
        shader->SetPixelParm(kSamplerNames[index], int64_t(unit));
    }

    selection.Target(target);
    if (clear)
        context.render.Clear(cfColor);
    if (coverage == Float2{1, 1})
        context.render.DrawFullscreen();
    else
        DrawCentredQuad(context, *shader, coverage);
}

} // namespace NemoNodesStandard
