#include "nemo/core/GeometryNode.h"

#include "nemo/core/NemoScene.h"

#include <algorithm>

using namespace NemoRender;

namespace Nemo {
namespace {

constexpr int32_t kKeepBlendState = 1;
constexpr int32_t kDrawWireframe = 1;

struct SpecialBlend {
    int32_t code;
    BlendEquation color;
    BlendEquation alpha;
};

constexpr SpecialBlend kSpecialBlends[] = {
    {0, {boAdd, bfOne, bfZero}, {boAdd, bfConstantAlpha, bfZero}},
    {2, {boAdd, bfDstColor, bfOne}, {boAdd, bfDstAlpha, bfOne}},
    {8, {boAdd, bfOneMinusSrcColor, bfSrcColor}, {boAdd, bfOneMinusSrcAlpha, bfSrcAlpha}},
    {9, {boAdd, bfSrcColor, bfOne}, {boAdd, bfZero, bfOne}},
    {20, {boMin, bfOne, bfSrcAlpha}, {boMin, bfOne, bfOneMinusSrcAlpha}},
    {21, {boMax, bfOne, bfSrcAlpha}, {boMax, bfOne, bfOneMinusSrcAlpha}},
};

/// An unknown code switches blending off.
BlendSettings BlendSettingsFor(int32_t code)
{
    const auto* blend = std::ranges::find(kSpecialBlends, code, &SpecialBlend::code);
    return blend == std::end(kSpecialBlends) ? BlendSettings(false) : BlendSettings(true, blend->color, blend->alpha);
}

} // namespace

GeometryNode::GeometryNode(NodeTypes type, std::string_view className)
    : NemoNode(type, className)
{
}

bool GeometryNode::Render(const RenderContext&)
{
    return true;
}

void GeometryNode::AddMappings(ClassParmMap& map) const
{
    static constexpr std::pair<const char*, Value GeometryNode::*> parameters[] = {
        {"UseDepth", &GeometryNode::_useDepth},
        {"Distance", &GeometryNode::_distance},
        {"Width", &GeometryNode::_width},
        {"Height", &GeometryNode::_height},
        {"Parent", &GeometryNode::_parentName},
        {"RotationType", &GeometryNode::_rotationType},
        {"PositionX", &GeometryNode::_positionX},
        {"PositionY", &GeometryNode::_positionY},
        {"PositionZ", &GeometryNode::_positionZ},
        {"RotationX", &GeometryNode::_rotationX},
        {"RotationY", &GeometryNode::_rotationY},
        {"RotationZ", &GeometryNode::_rotationZ},
        {"ScaleX", &GeometryNode::_scaleX},
        {"ScaleY", &GeometryNode::_scaleY},
        {"ScaleZ", &GeometryNode::_scaleZ},
        {"PivotX", &GeometryNode::_pivotX},
        {"PivotY", &GeometryNode::_pivotY},
        {"PivotZ", &GeometryNode::_pivotZ},
        {"EdgeSmooth", &GeometryNode::_edgeSmooth},
        {"TintRed", &GeometryNode::_tintRed},
        {"TintGreen", &GeometryNode::_tintGreen},
        {"TintBlue", &GeometryNode::_tintBlue},
        {"Opacity", &GeometryNode::_opacity},
        {"CullMode", &GeometryNode::_cullMode},
        {"DrawMode", &GeometryNode::_drawMode},
        {"FillX", &GeometryNode::_fillX},
        {"FillY", &GeometryNode::_fillY},
        {"FillWidth", &GeometryNode::_fillWidth},
        {"FillHeight", &GeometryNode::_fillHeight},
        {"ShapeX", &GeometryNode::_shapeX},
        {"ShapeY", &GeometryNode::_shapeY},
        {"ShapeWidth", &GeometryNode::_shapeWidth},
        {"ShapeHeight", &GeometryNode::_shapeHeight},
        {"UseMultipliers", &GeometryNode::_useMultipliers},
        {"UseLighting", &GeometryNode::_useLighting},
        {"matDiffuseRed", &GeometryNode::_matDiffuseRed},
        {"matDiffuseGreen", &GeometryNode::_matDiffuseGreen},
        {"matDiffuseBlue", &GeometryNode::_matDiffuseBlue},
        {"matSpecularRed", &GeometryNode::_matSpecularRed},
        {"matSpecularGreen", &GeometryNode::_matSpecularGreen},
        {"matSpecularBlue", &GeometryNode::_matSpecularBlue},
        {"matSpecularShine", &GeometryNode::_matSpecularShine},
        {"matAmbientRed", &GeometryNode::_matAmbientRed},
        {"matAmbientGreen", &GeometryNode::_matAmbientGreen},
        {"matAmbientBlue", &GeometryNode::_matAmbientBlue},
        {"matCameraSpecularFalloff", &GeometryNode::_matCameraSpecularFalloff},
        {"ShapeInvert", &GeometryNode::_shapeInvert},
        {"VornShape", &GeometryNode::_vornShape},
        {"TintDVDMask", &GeometryNode::_tintDVDMask},
        {"SpecialBlend", &GeometryNode::_specialBlend},
        {"TintDVDSim", &GeometryNode::_tintDVDSim},
    };

    NemoNode::AddMappings(map);
    for (const auto& [name, member] : parameters)
        map.AddParameter(name, member);
    AddLightMappings(map, &GeometryNode::_lights);
}

const ClassParmMap& GeometryNode::GetClassParmMap() const
{
    // Not BuildParmMap: this map serves every geometry class that has none of its own.
    static const ClassParmMap g_ParmMap = [this] {
        ClassParmMap map;
        GeometryNode::AddMappings(map);
        return map;
    }();
    return g_ParmMap;
}

// Hierarchy

void GeometryNode::SetChild(const std::shared_ptr<GeometryNode>& child)
{
    if (std::ranges::none_of(_children, [&](const auto& known) { return known.lock() == child; }))
        _children.push_back(child);
}

std::shared_ptr<GeometryNode> GeometryNode::GetChild(size_t index) const
{
    return index < _children.size() ? _children[index].lock() : nullptr;
}

void GeometryNode::ClearHierarchy()
{
    _parent.reset();
    _children.clear();
}

// The signs here are what stored scenes were made with.
void GeometryNode::CalculateModelView(const RenderContext& context, const Matrix& parent, double parentDistance)
{
    const auto distance = double(_distance);
    const FullscreenSize frame = GetFullscreenMultipliers(context, distance);
    const double width = frame.x * double(_width);
    const double height = frame.y * double(_height);

    Matrix transform = parent;
    if (parentDistance == 0)
        transform.Translate(0, 0, -distance);
    transform.Translate(double(_positionX) * width, double(_positionY) * height, double(_positionZ));
    if (int32_t(_rotationType) == 0) {
        transform.RotateX(-double(_rotationX));
        transform.RotateY(-double(_rotationY));
        transform.RotateZ(double(_rotationZ));
    }
    transform.Scale(double(_scaleX), double(_scaleY), double(_scaleZ));
    transform.Translate(-double(_pivotX) * width / 2, -double(_pivotY) * height / 2, double(_pivotZ));

    // Children do not inherit the size.
    for (size_t index = 0; index < _children.size(); ++index) {
        if (const auto child = GetChild(index))
            child->CalculateModelView(context, transform, distance);
    }

    if (double(_useMultipliers) != 0)
        transform.Scale(width, height, frame.y);
    _modelView = transform;
}

// The steps of a draw

TexUsage GeometryNode::GetInputUsage() const
{
    const TexUsage fill = GetInputResource(0) ? txuSampleFill : txuCoord;
    return GetInputResource(1) ? fill | UseSet(1, txuSampleShape) : fill;
}

const ShaderPtr& GeometryNode::UpdateShader(CachedShader& cache, const RenderContext& context, TexUsage texUsage,
                                            std::string_view namePrefix, const std::function<ShaderSettings()>& sources)
{
    // Both watches have to see every frame.
    const bool nodeLightsChanged = cache.nodeLights.HaveChanged(_lights);
    const bool sceneLightsChanged = cache.sceneLights.HaveChanged(context.scene.GetLights());
    // Switching "UseLighting" or "EdgeSmooth" changes no light type.
    const uint32_t switches = GetCodeSwitches(context.scene);
    const bool usable = cache.shader && cache.shader->GetState() != rsDestroyed && cache.texUsage == texUsage
                        && cache.switches == switches;
    if (!usable || nodeLightsChanged || sceneLightsChanged) {
        cache.shader = context.GetHashedShader(namePrefix, sources());
        cache.texUsage = texUsage;
        cache.switches = switches;
    }
    return cache.shader;
}

void GeometryNode::SelectTarget(const RenderContext& context)
{
    context.render.TargetResource(GetOutputResource(), 0);
    context.render.Clear(cfColor);
}

void GeometryNode::SelectStates(const RenderContext& context, bool forceDepth)
{
    IRender& render = context.render;
    context.SelectState(forceDepth || int32_t(_useDepth) != 0 ? nsDepthGeometryMixup : nsDepthDefault);

    const auto cullMode = int32_t(_cullMode);
    const auto drawMode = int32_t(_drawMode);
    if (cullMode != cmNone || drawMode != 0) {
        const RasterSettings raster(cullMode == cmFront || cullMode == cmBack ? CullMode(cullMode) : cmNone,
                                    drawMode == kDrawWireframe ? fmWireframe : fmSolid);
        render.SelectState(render.CreateState(raster), 0);
    }

    if (const auto specialBlend = int32_t(_specialBlend); specialBlend != kKeepBlendState)
        render.SelectState(render.CreateState(BlendSettingsFor(specialBlend)), 0);
}

void GeometryNode::SelectInputs(const RenderContext& context)
{
    for (const int unit : {0, 1}) {
        const TexturePtr texture = GetInputResource(size_t(unit));
        if (texture)
            context.render.SelectResource(texture, unit);
        if (texture || unit == 0)
            context.SelectState(nsTextureLinear, unit);
    }
}

void GeometryNode::SelectShaders(const RenderContext& context)
{
    const bool lighting = DoUseLighting(context.scene);
    const TexUsage texUsage = GetInputUsage();
    const ShaderPtr& shader = UpdateShader(_shader, context, texUsage, "", [&] {
        return ShaderSettings(ruStatic, GetStandardShaderCode(sctVertex, lighting, texUsage, context),
                              GetStandardShaderCode(sctPixel, lighting, texUsage, context));
    });
    SetStandardShaderParameters(*shader, lighting, texUsage, context);
    context.render.SelectResource(shader, 0);
}

void GeometryNode::DeSelectInputs(const RenderContext& context)
{
    for (const int unit : {1, 0}) {
        if (const TexturePtr texture = GetInputResource(size_t(unit)))
            context.render.DeSelectResource(texture, unit);
    }
}

void GeometryNode::DeSelectShaders(const RenderContext& context)
{
    if (_shader.shader)
        context.render.DeSelectResource(_shader.shader, 0);
}

void GeometryNode::DeSelectTarget(const RenderContext& context)
{
    context.render.DeSelectResource(GetOutputResource(), 0);
}

} // namespace Nemo
