#include "nemo/nodes/GeometryWipeNode.h"

#include "nemo/device/Selection.h"

#include <utility>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 10;

/// Fill and shape can be moved and scaled, so the pattern has coordinates of its own.
constexpr int kWipeSet = 4;

constexpr std::string_view kSharedDeclarations = R"glsl(
uniform float red;
uniform float green;
uniform float blue;

vec2 ramp(vec2 inside)
{
    float width = borderwidth != 0.0 ? smoothwidth / 2.0 : smoothwidth;
    return width > 0.0 ? clamp(inside / width, 0.0, 1.0) : step(0.0, inside);
}
)glsl";

constexpr std::string_view kCompositing = R"glsl(
    vec2 alphas = coverage(OutTexCoord4);
    bool bordered = borderwidth > 0.0 && color.a == 1.0;
    color *= alphas.y;
    if (bordered)
        color += vec4(red, green, blue, 1.0) * alphas.x * (1.0 - color.a);
)glsl";

std::string Declarations(const WipeShape& shape, const WipeUniforms& uniforms)
{
    std::string text;
    for (const WipeUniform& uniform : uniforms)
        text.append("uniform float ").append(uniform.name).append(";\n");
    return text.append(kSharedDeclarations).append(shape.coverage);
}

float DisplayAspect(const ImageSettings& image)
{
    return float(image.width * image.pixelAspect / image.height);
}

} // namespace

std::shared_ptr<INode> GeometryWipeNodeCreator()
{
    return std::make_shared<GeometryWipeNode>();
}

GeometryWipeNode::GeometryWipeNode()
    : GeometryNode(ntGeometry, "GeometryWipeNode")
{
    SetInputCount(2);
}

const ClassParmMap& GeometryWipeNode::GetClassParmMap() const
{
    static const ClassParmMap g_ParmMap = BuildParmMap();
    return g_ParmMap;
}

void GeometryWipeNode::AddMappings(ClassParmMap& map) const
{
    GeometryNode::AddMappings(map);
    map.AddParameter("Progress", &GeometryWipeNode::_progress);
    map.AddParameter("Type", &GeometryWipeNode::_type);
    map.AddParameter("BorderSize", &GeometryWipeNode::_borderSize);
    map.AddParameter("BorderColorRed", &GeometryWipeNode::_borderColorRed);
    map.AddParameter("BorderColorGreen", &GeometryWipeNode::_borderColorGreen);
    map.AddParameter("BorderColorBlue", &GeometryWipeNode::_borderColorBlue);
    map.AddParameter("Smoothness", &GeometryWipeNode::_smoothness);
    map.AddParameter("Direction", &GeometryWipeNode::_direction);
    map.AddParameter("Repeat", &GeometryWipeNode::_repeat);
    map.AddParameter("CoordinateX", &GeometryWipeNode::_coordinateX);
    map.AddParameter("CoordinateY", &GeometryWipeNode::_coordinateY);
}

bool GeometryWipeNode::Render(const RenderContext& context)
{
    SelectTarget(context);
    if (const WipeShape* shape = FindWipeShape(int32_t(_type)))
        DrawShape(context, *shape);
    DeSelectTarget(context);

    context.instance.DebugResource(kDebugLevel, GetOutputResource(), "GeometryWipeNode Result", GetNodeName());
    return true;
}

void GeometryWipeNode::DrawShape(const RenderContext& context, const WipeShape& shape)
{
    Selection selection(context.render);
    selection.Select(PrepareShader(context, shape));
    for (const auto name : {nrFullScreenVB, nrFullScreenNB, nrFullScreenIB})
        selection.Select(context.GetBuffer(name));
    for (const int set : {0, 1, kWipeSet})
        selection.Select(context.GetBuffer(nrFullScreenTB), set);

    SelectStates(context);
    SelectInputs(context);
    context.render.DrawPrimitives();
    DeSelectInputs(context);
}

const ShaderPtr& GeometryWipeNode::PrepareShader(const RenderContext& context, const WipeShape& shape)
{
    const WipeUniforms uniforms = shape.uniforms(GetWipeSettings(context));
    const bool lighting = DoUseLighting(context.scene);
    const TexUsage texUsage = GetInputUsage() | UseSet(kWipeSet, txuCoord);

    if (std::exchange(_shaderShape, &shape) != &shape)
        _wipeShader.shader.reset();
    const ShaderPtr& shader = UpdateShader(_wipeShader, context, texUsage, shape.shaderName, [&] {
        const std::string declarations = Declarations(shape, uniforms);
        return ShaderSettings(
            ruStatic, GetStandardShaderCode(sctVertex, lighting, texUsage, context),
            GetStandardShaderCode(sctPixel, lighting, texUsage, context,
                                  {{"AdditionalParameters", declarations}, {"PostSampleOperation", kCompositing}}));
    });

    SetStandardShaderParameters(*shader, lighting, texUsage, context);
    for (const auto& [name, value] : uniforms)
        shader->SetPixelParm(name, value);
    shader->SetPixelParm("red", _borderColorRed);
    shader->SetPixelParm("green", _borderColorGreen);
    shader->SetPixelParm("blue", _borderColorBlue);
    return shader;
}

WipeSettings GeometryWipeNode::GetWipeSettings(const RenderContext& context) const
{
    return {
        .progress = float(_progress),
        .border = float(_borderSize),
        .softness = float(_smoothness),
        .direction = int32_t(_direction),
        .repeat = float(_repeat),
        .centerX = float(_coordinateX),
        .centerY = float(_coordinateY),
        .outputAspect = DisplayAspect(GetOutputResource()->GetImageSettings()),
        .renderAspect = DisplayAspect(context.instance.GetSettings().render),
    };
}

} // namespace NemoNodesStandard
