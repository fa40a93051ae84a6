#include "nemo/nodes/LayerFilter.h"

#include "nemo/nodes/FullscreenPass.h"

#include <algorithm>
#include <cmath>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int32_t kMaxTapCount = 5;

/// Shrinks the full-screen quad to the region.
constexpr std::string_view kRegionOperation = R"glsl(
    OutTexCoord0 = mix(Region.xy, Region.zw, TexCoord0);
    gl_Position.xy = (OutTexCoord0 * 2.0 - 1.0) * gl_Position.w;
)glsl";

constexpr std::string_view kSizeOperation = R"glsl(
    color = texture2D(sampler0, OutTexCoord0);
    for (float sampleIndex = 1.0; sampleIndex <= ~SAMPLECOUNT~; sampleIndex += 1.0) {
        vec2 offset = ~OFFSET~;
        color = ~OPER~(color, texture2D(sampler0, OutTexCoord0 - offset));
        color = ~OPER~(color, texture2D(sampler0, OutTexCoord0 + offset));
    }
)glsl";

// Where every tap is opaque the pixel stays as it is, so only the edges of a shape soften.
constexpr std::string_view kBlurOperation = R"glsl(
    vec4 pixColor = texture2D(sampler0, OutTexCoord0);
    color = pixColor;
    for (float sampleIndex = 1.0; sampleIndex <= ~SAMPLECOUNT~; sampleIndex += 1.0) {
        vec2 offset = ~OFFSET~;
        color += texture2D(sampler0, OutTexCoord0 - offset) + texture2D(sampler0, OutTexCoord0 + offset);
    }
    float tapCount = ~SAMPLECOUNT~ * 2.0 + 1.0;
    color = color.a == tapCount ? pixColor : color / tapCount;
)glsl";

// By axis.
constexpr std::string_view kOffsets[] = {"vec2(sampleIndex * SampleDistance, 0.0)",
                                         "vec2(0.0, sampleIndex * SampleDistance)"};
constexpr std::string_view kSizeShaderPrefixes[] = {"nrTLNH", "nrTLNV"};

ShaderSettings RegionSources(TexUsage texUsage, std::string_view parameters, std::string_view operation)
{
    ShaderSettings sources = FullscreenSources(texUsage, parameters, operation);
    InsertSnippet(sources.vertexSource, {"AdditionalParameters", "uniform vec4 Region;"});
    InsertSnippet(sources.vertexSource, {"PostVertexOperation", kRegionOperation});
    return sources;
}

void DrawRegion(const RenderContext& context, const FullscreenPass& pass, const FrameRegion& region)
{
    pass.shader->SetVertexParm("Region", Float4{region.left, region.bottom, region.right, region.top});
    pass.Draw(context);
}

} // namespace

void RenderClear(const RenderContext& context, const TexturePtr& target, const FrameRegion& region)
{
    const ShaderPtr shader =
        context.GetNamedShader("nrTLCL", [] { return RegionSources(txuCoord, "", "color = vec4(0.0);"); });
    DrawRegion(context, {.shader = shader, .inputs = {}, .target = target}, region);
}

void LayerFilter::Configure(Operation operation, int32_t radius)
{
    const int32_t tapCount = std::min(radius, kMaxTapCount);
    if (operation != _operation || tapCount != _tapCount)
        _shader.reset();
    _operation = operation;
    _tapCount = tapCount;
    _step = std::max(1.0, double(radius) / kMaxTapCount);
}

ShaderPtr LayerFilter::FindShader(const RenderContext& context) const
{
    std::string operation(_operation == opBlur ? kBlurOperation : kSizeOperation);
    ReplaceMarker(operation, "~OPER~", _operation == opShrink ? "min" : "max");
    ReplaceMarker(operation, "~SAMPLECOUNT~", std::to_string(_tapCount) + ".0");
    ReplaceMarker(operation, "~OFFSET~", kOffsets[_axis]);
    return context.GetHashedShader(_operation == opBlur ? "nrTLNBH" : kSizeShaderPrefixes[_axis],
                                   RegionSources(txuSample, "uniform float SampleDistance;", operation));
}

void LayerFilter::Draw(const RenderContext& context, const TexturePtr& source, const TexturePtr& target,
                       const FrameRegion& region)
{
    if (!_shader || _shader->GetState() == rsDestroyed)
        _shader = FindShader(context);

    const ImageSettings& image = source->GetImageSettings();
    _shader->SetPixelParm("SampleDistance", _step / (_axis == axHorizontal ? image.width : image.height));

    // Taps that land on the centres of pixels need no interpolation, which is dear without a GPU.
    const bool onCentres = _step == std::floor(_step) && target->CompareImageSettings(image);
    context.SelectState(onCentres ? nsTextureDefault : nsTextureLinear);
    DrawRegion(context, {.shader = _shader, .inputs = {source}, .target = target}, region);
}

} // namespace NemoNodesStandard
