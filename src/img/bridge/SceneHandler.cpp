#include "img/bridge/SceneHandler.h"

#include "img/bridge/Lights.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr Forwarded kClipping[] = {{"FrontClip", "CameraNear"}, {"BackClip", "CameraFar"}};

/// A scene offers the mixup node's blend modes in their order, but for this one.
constexpr int32_t kBlendBehind = 2;

} // namespace

SceneHandler::SceneHandler(ObjectPtr scene, const Nodes& nodes)
    : ObjectHandler(std::move(scene))
    , _nodes(nodes)
{
    for (const char* channel : {"TintRed", "TintGreen", "TintBlue"})
        _nodes.curtain.Configure(channel, 0.0);
}

void SceneHandler::Update()
{
    Forward(*_object, kClipping, _nodes.scene);
    SetLights(*_object, _nodes.scene, Calc(*_object, "UseDefaultLight").AsBool());
    _nodes.layers.Set("UseDepth", int32_t{Calc(*_object, "DepthTest").AsBool()});

    const double darkness = 1 - Calc(*_object, "Opacity").AsDouble();
    _nodes.curtain.Set("Opacity", darkness);
    _nodes.curtain.SetVisible(darkness > 0);

    if (_nodes.postBlend) {
        const int32_t choice = CalcChoice(*_object, "BlendFilterWithOriginalMode");
        _nodes.postBlend->Set("BlendMode", choice < kBlendBehind ? choice : choice + 1);
    }
}

} // namespace IMGRenderNemo
