#include "img/bridge/MaterialHandler.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr Forwarded kSurfaceParameters[] = {
    {"FillX"},
    {"FillY"},
    {"FillWidth"},
    {"FillHeight"},
    {"ShapeX"},
    {"ShapeY"},
    {"ShapeWidth"},
    {"ShapeHeight"},
    {"AmbientColorRed", "matAmbientRed"},
    {"AmbientColorGreen", "matAmbientGreen"},
    {"AmbientColorBlue", "matAmbientBlue"},
    {"SpecularColorRed", "matSpecularRed"},
    {"SpecularColorGreen", "matSpecularGreen"},
    {"SpecularColorBlue", "matSpecularBlue"},
    {"SpecularPower", "matSpecularShine"},
    {"CameraSpecularFalloff", "matCameraSpecularFalloff"},
};

constexpr std::string_view kSwitches[] = {"ShapeInvert", "VornShape", "UseLighting"};

struct BlendMode {
    std::string_view name;
    int32_t specialBlend;
};

/// The first also stands for a name that is unknown.
constexpr BlendMode kBlendModes[] = {
    {"bmNormal", 1}, {"bmNoAlpha", 0}, {"bmOverlay", 2}, {"bmInverseAlpha", 8},
    {"bmScreen", 9}, {"bmMin", 20},    {"bmMax", 21},
};

int32_t SpecialBlendFor(std::string_view name)
{
    const auto* mode = std::ranges::find(kBlendModes, name, &BlendMode::name);
    return (mode == std::end(kBlendModes) ? kBlendModes[0] : *mode).specialBlend;
}

} // namespace

MaterialHandler::MaterialHandler(ObjectPtr material, RenderNode& node)
    : ObjectHandler(std::move(material))
    , _node(node)
{
}

void MaterialHandler::Update()
{
    Forward(*_object, kSurfaceParameters, _node);
    for (const std::string_view name : kSwitches)
        _node.Set(name, int32_t{Calc(*_object, name).AsBool()});
    _node.Set("CullMode", CalcChoice(*_object, "CullMode"));
    _node.Set("SpecialBlend", SpecialBlendFor(Calc(*_object, "BlendMode").AsString()));
}

} // namespace IMGRenderNemo
