#pragma once

#include "img/bridge/ObjectHandler.h"
#include "img/bridge/RenderGraph.h"

namespace IMGRenderNemo {

/// Feeds an input node with the pixels that an image provider computes: a glyph atlas, a gradient, a pattern.
class ImageHandler final : public ObjectHandler {
public:
    ImageHandler(IMGEngine::ObjectPtr provider, RenderGraph& graph, RenderNode& input);

    void Update() override;

private:
    bool Fill();

    RenderGraph& _graph;
    RenderNode& _input;
    std::shared_ptr<Nemo::IBuffer> _picture;
};

} // namespace IMGRenderNemo
