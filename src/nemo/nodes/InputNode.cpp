#include "nemo/nodes/InputNode.h"

#include "nemo/nodes/FormatConversion.h"
#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 8;

constexpr std::string_view g_deInterlaceParms = R"glsl(
uniform float InPixelHeight;
uniform int UpperField;
)glsl";

constexpr std::string_view g_deInterlaceCode = R"glsl(
    float row = floor(texcoord.y / (2.0 * InPixelHeight)) * 2.0 + float(UpperField);
    texcoord.y = (row + 0.5) * InPixelHeight;
)glsl";

constexpr std::string_view g_shaderRGBParms = R"glsl(
/* ~DeInterlace~ */
)glsl";

// With no option switched on, a plain copy.
constexpr std::string_view g_shaderRGB = R"glsl(
    vec2 texcoord = OutTexCoord0.xy;
    /* ~DeInterlace~ */
    color = texture2D(sampler0, texcoord);
    //~STRAIGHT color.rgb *= color.a;
)glsl";

constexpr std::string_view g_shaderYUVParms = R"glsl(
uniform int IsPreMultiplied;
uniform float Width;
/* ~DeInterlace~ */

vec3 toRGB(float luma, float cb, float cr)
{
    float y = 1.1643 * (luma - 0.0625);
    float u = cb - 0.5;
    float v = cr - 0.5;
    return vec3(y + 1.5958 * v, y - 0.39173 * u - 0.81290 * v, y + 2.017 * u);
}

// A texel of a packed format holds two pixels.
bool isEvenColumn(vec2 texcoord)
{
    return mod(texcoord.x * Width, 2.0) <= 1.0;
}
)glsl";

constexpr std::string_view g_shaderYUVA = R"glsl(
    vec2 texcoord = OutTexCoord0.xy;
    /* ~DeInterlace~ */
    vec4 texel = texture2D(sampler0, texcoord);
    color = vec4(toRGB(texel.x, texel.y, texel.z), texel.w);
    if (IsPreMultiplied == 0)
        color.rgb *= color.a;
)glsl";

constexpr std::string_view g_shaderUYVY = R"glsl(
    vec2 texcoord = OutTexCoord0.xy;
    /* ~DeInterlace~ */
    vec4 texel = texture2D(sampler0, texcoord);
    color = vec4(toRGB(isEvenColumn(texcoord) ? texel.y : texel.w, texel.x, texel.z), 1.0);
    //~SEPA color *= texture2D(sampler1, OutTexCoord1.xy).a;
)glsl";

constexpr std::string_view g_shaderYUYV = R"glsl(
    vec2 texcoord = OutTexCoord0.xy;
    /* ~DeInterlace~ */
    vec4 texel = texture2D(sampler0, texcoord);
    color = vec4(toRGB(isEvenColumn(texcoord) ? texel.x : texel.z, texel.y, texel.w), 1.0);
    //~SEPA color *= texture2D(sampler1, OutTexCoord1.xy).a;
)glsl";

ConversionShader::Format ShaderFor(PixelFormat format)
{
    switch (format) {
    case pfYUYV16:
        return {"nrInputNodeShaderGPU_YUYV", g_shaderYUVParms, g_shaderYUYV};
    case pfUYVY16:
        return {"nrInputNodeShaderGPU_UYVY", g_shaderYUVParms, g_shaderUYVY};
    case pfYUVA32:
        return {"nrInputNodeShaderGPU_YUVA", g_shaderYUVParms, g_shaderYUVA};
    default:
        return {"nrInputNodeShaderGPU_RGB", g_shaderRGBParms, g_shaderRGB, /*copies=*/true};
    }
}

ShaderPtr PrepareShader(const RenderContext& context, const ImageSettings& in, bool separateAlpha)
{
    const FieldMode field = context.sample.GetField();

    ConversionShader variant(ShaderFor(in.pixelFormat));
    if (field != fmProgressive)
        variant.SwitchOn(".DeInterlace", "/* ~DeInterlace~ */", g_deInterlaceCode, g_deInterlaceParms);
    if (!in.premultiplied)
        variant.SwitchOn(".Straight", "//~STRAIGHT ");
    if (separateAlpha)
        variant.SwitchOn(".SA", "//~SEPA");
    ShaderPtr shader = variant.Get(context, txuSample | UseSet(1, separateAlpha ? txuSample : txuNone));

    const FieldOrder order =
        in.fieldMode != fmProgressive ? in.fieldOrder : context.instance.GetSettings().output.fieldOrder;
    shader->SetPixelParm("Width", float(in.width));
    shader->SetPixelParm("IsPreMultiplied", int32_t(in.premultiplied));
    shader->SetPixelParm("InPixelHeight", 1 / float(in.height));
    shader->SetPixelParm("UpperField", FieldRowParity(field, order, in.rowOrder));
    return shader;
}

} // namespace

std::shared_ptr<INode> InputNodeCreator()
{
    return std::make_shared<InputNode>();
}

InputNode::InputNode()
    : NemoNode(ntInput, "InputNode")
{
    SetInputCount(2);
}

const ClassParmMap& InputNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void InputNode::AddMappings(ClassParmMap& map) const
{
    NemoNode::AddMappings(map);
    map.AddParameter("FitMode", &InputNode::_fitMode);
}

bool InputNode::WouldCopyUnchanged(const ImageSettings& picture, const RenderContext& context) const
{
    const ImageSettings& frame = context.instance.GetSettings().render;
    const float aspect = float(picture.width * picture.pixelAspect / picture.height);
    return ShaderFor(picture.pixelFormat).copies && picture.premultiplied && context.sample.GetField() == fmProgressive
           && picture.width == frame.width && picture.height == frame.height
           && FitCoverage(FitMode(int32_t(_fitMode)), picture, aspect, frame) == Float2{1, 1};
}

bool InputNode::Render(const RenderContext& context)
{
    const TexturePtr picture = GetInputOrTransparent(0, context);
    const ImageSettings& in = picture->GetImageSettings();
    const ImageSettings& out = GetOutputResource()->GetImageSettings();
    const TexturePtr alphaPlane = IsPacked(in.pixelFormat) ? GetInputResource(1) : nullptr;
    const auto fitMode = FitMode(int32_t(_fitMode));

    const FullscreenPass pass{
        .shader = PrepareShader(context, in, alphaPlane != nullptr),
        .inputs = {picture, alphaPlane},
        .target = GetOutputResource(),
        .clear = fitMode != fitStretch,
        .flip = in.rowOrder != out.rowOrder,
        .coverage = FitCoverage(fitMode, in, float(in.width * in.pixelAspect / in.height), out),
    };
    pass.Draw(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "InputNode Result", GetNodeName());
    return true;
}

} // namespace NemoNodesStandard
