#include "img/bridge/LayerStack.h"

namespace IMGRenderNemo {
namespace {

/// A "SpecialBlend" with which a node overwrites what is there.
constexpr int32_t kBlendingOff = 5;

} // namespace

LayerStack::LayerStack(RenderGraph& graph, long objectID, Ground ground)
    : _graph(graph)
    , _objectID(objectID)
    , _mixup(graph.Add("GeometryMixupNode", objectID))
{
    if (ground == Ground::Black)
        return;

    // The compositor always starts from opaque black.
    RenderNode& eraser = graph.Add("PlaneNode", objectID);
    eraser.Configure("Opacity", 0.0);
    eraser.Configure("SpecialBlend", kBlendingOff);
    graph.Link(eraser, _mixup, _inputCount++);
}

void LayerStack::Add(RenderNode& layer)
{
    _graph.Link(layer, _mixup, _inputCount++);
    _layers.push_back(&layer);
}

void LayerStack::AddPicture(const RenderNode& picture, std::initializer_list<const LayerStack*> sources)
{
    RenderNode& plane = _graph.Add("PlaneNode", _objectID);
    _graph.Link(picture, plane);
    for (const LayerStack* source : sources)
        plane.ShowWith(source->_layers);
    Add(plane);
}

} // namespace IMGRenderNemo
