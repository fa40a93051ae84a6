#include "nemo/nodes/TargetNode.h"

#include "nemo/core/NemoLog.h"
#include "nemo/nodes/FormatConversion.h"
#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kInputDebugLevel = 14;
constexpr int kResultDebugLevel = 13;

struct TargetImage {
    std::string_view name;
    bool forDisplay;
    std::optional<FieldMode> skippedField;
};

constexpr TargetImage kTargetImages[] = {
    {rnGpuIntermediate, false, std::nullopt},   {rnGpuOutput, false, std::nullopt},
    {rnGpuDisplay, true, std::nullopt},         {rnGpuField1, true, fmSecondField},
    {rnGpuField2, true, fmFirstField},          {rnGpuIntermediateF1, false, fmSecondField},
    {rnGpuIntermediateF2, false, fmFirstField},
};

constexpr std::string_view g_InterlaceParms = "uniform int fieldUpper;";

constexpr std::string_view g_InterlaceCode = R"glsl(
    if (int(mod(gl_FragCoord.y, 2.0)) != fieldUpper)
        discard;
)glsl";

constexpr std::string_view TargetShaderStringParms = "/* ~Interlace~ */";

constexpr std::string_view TargetShaderString = R"glsl(
    color = texture2D(sampler0, OutTexCoord0.xy);
    //STRAIGHT color.rgb = color.a > 0.0 ? color.rgb / color.a : vec3(0.0);
    //DISPLAY color.a = 1.0;
    //RGBA color.bgr = color.rgb;
    /* ~Interlace~ */
)glsl";

constexpr std::string_view YUVShaderStringParms = R"glsl(
uniform float inPixelWidth;
uniform float outPixelWidth;
/* ~Interlace~ */

vec3 toYCbCr(vec3 rgb)
{
    float y = dot(rgb, vec3(0.299, 0.587, 0.114));
    return vec3(y, (rgb.b - y) * 0.565 + 0.5, (rgb.r - y) * 0.713 + 0.5);
}

// The first (0.0) or second (1.0) of the two pixels that this texel of a packed format holds.
vec3 packedPixel(float which)
{
    float column = 2.0 * floor(OutTexCoord0.x / outPixelWidth) + which;
    vec4 pixel = texture2D(sampler0, vec2((column + 0.5) * inPixelWidth, OutTexCoord0.y));
    return toYCbCr(pixel.rgb * pixel.a);
}
)glsl";

constexpr std::string_view YUVAShaderString = R"glsl(
    color = texture2D(sampler0, OutTexCoord0.xy);
    //STRAIGHT color.rgb = color.a > 0.0 ? color.rgb / color.a : vec3(0.0);
    //DISPLAY color.a = 1.0;
    color.rgb = toYCbCr(color.rgb);
    /* ~Interlace~ */
)glsl";

constexpr std::string_view YUYVShaderString = R"glsl(
    vec3 first = packedPixel(0.0);
    color = vec4(first.x, first.y, packedPixel(1.0).x, first.z);
    /* ~Interlace~ */
)glsl";

constexpr std::string_view UYVYShaderString = R"glsl(
    vec3 first = packedPixel(0.0);
    color = vec4(first.y, first.x, first.z, packedPixel(1.0).x);
    /* ~Interlace~ */
)glsl";

ConversionShader::Format ShaderFor(PixelFormat format)
{
    switch (format) {
    case pfYUYV16:
        return {"nrTargetNodeShaderGPU_YUYV", YUVShaderStringParms, YUYVShaderString};
    case pfUYVY16:
        return {"nrTargetNodeShaderGPU_UYVY", YUVShaderStringParms, UYVYShaderString};
    case pfYUVA32:
        return {"nrTargetNodeShaderGPU_YUVA", YUVShaderStringParms, YUVAShaderString};
    default:
        return {"nrTargetNodeShaderGPU_RGBA", TargetShaderStringParms, TargetShaderString, /*copies=*/true};
    }
}

/// Whether a frame gives only the rows of one field to the target.
bool Interlaces(const ImageSettings& in, const ImageSettings& out)
{
    return out.fieldMode == fmInterlaced && in.fieldMode == fmProgressive;
}

ShaderPtr PrepareShader(const RenderContext& context, const ImageSettings& in, const ImageSettings& out,
                        bool forDisplay)
{
    ConversionShader variant(ShaderFor(out.pixelFormat));
    if (Interlaces(in, out))
        variant.SwitchOn(".Interlace", "/* ~Interlace~ */", g_InterlaceCode, g_InterlaceParms);
    if (!out.premultiplied)
        variant.SwitchOn(".Straight", "//STRAIGHT ");
    if (forDisplay)
        variant.SwitchOn(".Display", "//DISPLAY ");
    // A texture keeps colour as B, G, R, A and is read back in the order of its format, but the display is read
    // back as it is kept.
    if (out.pixelFormat == pfRGBA32 && forDisplay)
        variant.SwitchOn(".RGBA", "//RGBA ");
    ShaderPtr shader = variant.Get(context, txuSample);

    shader->SetPixelParm("inPixelWidth", 1.0 / in.GetTexelWidth());
    shader->SetPixelParm("outPixelWidth", 1.0 / out.GetTexelWidth());
    shader->SetPixelParm("fieldUpper", FieldRowParity(context.sample.GetField(), out.fieldOrder, out.rowOrder));
    return shader;
}

} // namespace

std::shared_ptr<INode> TargetNodeCreator()
{
    return std::make_shared<TargetNode>();
}

TargetNode::TargetNode()
    : NemoNode(ntTarget, "TargetNode")
{
    SetInputCount(1);
}

const ClassParmMap& TargetNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void TargetNode::AddMappings(ClassParmMap& map) const
{
    NemoNode::AddMappings(map);
    map.AddParameter("FitMode", &TargetNode::_fitMode);
}

bool TargetNode::Render(const RenderContext& context)
{
    const auto output = std::dynamic_pointer_cast<IBufferInternal>(context.sample.GetBufferOutput());
    if (!GetInputResource(0) || !output) {
        NEMO_LOG(ltWarning, "TargetNode::Render() - no input resource!\n");
        return true;
    }
    context.instance.DebugResource(kInputDebugLevel, GetInputResource(0), "TargetNode Input", GetNodeName());

    for (const auto& [name, forDisplay, skippedField] : kTargetImages) {
        const auto target = std::dynamic_pointer_cast<IResTextureGPU>(output->GetNamedResource(name));
        if (!target || context.sample.GetField() == skippedField)
            continue;
        DrawInto(context, target, forDisplay);
        context.instance.DebugResource(kResultDebugLevel, target, std::string("TargetNode Result ").append(name),
                                       GetNodeName());
    }
    return true;
}

void TargetNode::DrawInto(const RenderContext& context, const TexturePtr& target, bool forDisplay) const
{
    const TexturePtr picture = GetInputResource(0);
    const ImageSettings& in = picture->GetImageSettings();
    const ImageSettings& out = target->GetImageSettings();
    const auto fitMode = FitMode(int32_t(_fitMode));

    const FullscreenPass pass{
        .shader = PrepareShader(context, in, out, forDisplay),
        .inputs = {picture},
        .target = target,
        .clear = fitMode != fitStretch || Interlaces(in, out),
        .flip = in.rowOrder != out.rowOrder,
        .coverage = FitCoverage(fitMode, in, float(in.width) / float(in.height), out),
    };
    pass.Draw(context);

    // The first field clears the frame, the second keeps the rows of the first.
    if (Interlaces(in, out))
        target->SetCanClear(!target->CanClear());
}

} // namespace NemoNodesStandard
