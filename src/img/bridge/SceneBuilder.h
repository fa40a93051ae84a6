#pragma once

#include "img/bridge/LayerStack.h"
#include "img/bridge/PictureLinker.h"
#include "img/bridge/TransformHandler.h"

#include <set>

namespace IMGRenderNemo {

/// Walks a scene once, and makes its nodes and their handlers:
///
///     geometry nodes -> layer stack -> [scene filters] -> [blend with the unfiltered picture] -> target
///
/// Objects are stacked depth first, a parent behind its children. Hidden ones get nodes too, since showing them asks
/// for no rebuild. The hierarchy travels apart from these links, in each node's "Parent".
class SceneBuilder {
public:
    static void Build(const IMGEngine::ObjectPtr& scene, SceneResources& resources);

private:
    SceneBuilder(SceneResources& resources, const IMGEngine::GraphFactory& factory);

    void AddScene(const IMGEngine::ObjectPtr& scene);
    void AddObject(const IMGEngine::ObjectPtr& object, const Ancestry& ancestry, LayerStack& stack);
    void AddUnfiltered(const IMGEngine::ObjectPtr& object, Ancestry ancestry, LayerStack& stack);
    void AddBlendedPair(const IMGEngine::Object& parent, const Ancestry& ancestry, LayerStack& stack);

    /// The handler that places the object's children; null if it has no node.
    const TransformHandler* AddOwnNodes(const IMGEngine::ObjectPtr& object, const Ancestry& ancestry,
                                        LayerStack& stack);
    const TransformHandler* AddGeometry(const IMGEngine::ObjectPtr& object, const Ancestry& ancestry,
                                        LayerStack& stack);
    const TransformHandler* AddSegmentObject(const IMGEngine::ObjectPtr& object, const Ancestry& ancestry,
                                             LayerStack& stack);

    SceneResources& _resources;
    RenderGraph& _graph;
    PictureLinker _pictures;
    std::set<long> _addedIDs;
};

} // namespace IMGRenderNemo
