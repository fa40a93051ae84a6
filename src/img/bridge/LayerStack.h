#pragma once

#include "img/bridge/RenderGraph.h"

namespace IMGRenderNemo {

/// Geometry nodes that draw into one picture, each over those added before it.
class LayerStack {
public:
    enum class Ground { Black, Transparent };

    /// The nodes that it needs are named after `objectID`.
    LayerStack(RenderGraph& graph, long objectID, Ground ground);

    void Add(RenderNode& layer);
    /// Adds a full-frame plane that shows `picture`, which is made of the layers of `sources`.
    void AddPicture(const RenderNode& picture, std::initializer_list<const LayerStack*> sources);

    RenderNode& GetOutput() const { return _mixup; }

private:
    RenderGraph& _graph;
    long _objectID;
    RenderNode& _mixup;
    size_t _inputCount = 0;
    std::vector<RenderNode*> _layers;
};

} // namespace IMGRenderNemo
