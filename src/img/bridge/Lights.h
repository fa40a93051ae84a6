#pragma once

#include "img/bridge/ObjectHandler.h"

namespace IMGRenderNemo {

/// Lights have no nodes: those below a scene or a geometry fill the light slots of their owner's node.
/// With `useDefault`, an owner without lights gets one that shines from the camera.
void SetLights(const IMGEngine::Object& owner, RenderNode& node, bool useDefault = false);

} // namespace IMGRenderNemo
