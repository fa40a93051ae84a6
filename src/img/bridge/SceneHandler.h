#pragma once

#include "img/bridge/ObjectHandler.h"

namespace IMGRenderNemo {

/// Applies the settings of the whole scene: camera, lights, opacity, and how its filtered picture is blended.
class SceneHandler final : public ObjectHandler {
public:
    struct Nodes {
        RenderNode& scene;
        RenderNode& layers;
        /// A full-frame plane over all layers.
        RenderNode& curtain;
        /// Null unless the filtered picture is blended with the unfiltered one.
        RenderNode* postBlend;
    };

    SceneHandler(IMGEngine::ObjectPtr scene, const Nodes& nodes);

    void Update() override;

private:
    Nodes _nodes;
};

} // namespace IMGRenderNemo
