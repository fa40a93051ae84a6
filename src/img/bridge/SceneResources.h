#pragma once

#include "img/bridge/ObjectHandler.h"
#include "img/bridge/RenderGraph.h"

namespace IMGRenderNemo {

/// All that one build of a scene has made: the nodes, and the handlers that drive them.
class SceneResources {
public:
    SceneResources(Nemo::IInstance& instance, Nemo::IScene& scene)
        : _graph(instance, scene)
    {
    }

    RenderGraph& GetGraph() { return _graph; }

    template <class Handler, class... Arguments>
    Handler& AddHandler(Arguments&&... arguments)
    {
        _handlers.push_back(std::make_unique<Handler>(std::forward<Arguments>(arguments)...));
        return static_cast<Handler&>(*_handlers.back());
    }

    /// Reads the scene's calc values. What has changed waits for the graph's next WriteChanges.
    void Update()
    {
        for (const auto& handler : _handlers)
            handler->Update();
    }

private:
    RenderGraph _graph;
    std::vector<std::unique_ptr<ObjectHandler>> _handlers;
};

} // namespace IMGRenderNemo
