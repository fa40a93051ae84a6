#pragma once

#include "img/adapter/Guarded.h"
#include "img/bridge/RenderNemo.h"
#include "img/engine/GraphFactory.h"

namespace IMGAdapter {

/// What an instance and the interfaces that it hands out have in common. All of it is guarded by IMGLock.
class SceneGraph {
public:
    ~SceneGraph();

    /// Starts afresh, with an empty scene.
    bool Open();
    void Close();

    /// Calls `operation` with the graph factory, guarded. Answers `neutral` while the graph is closed.
    template <class Result, class Operation>
    Result Ask(Result neutral, const Operation& operation)
    {
        return Guarded(neutral, [&]() -> Result { return _factory ? operation(*_factory) : neutral; });
    }

    template <class Operation>
    void Do(const Operation& operation)
    {
        Ask(false, [&](IMGEngine::GraphFactory& factory) {
            operation(factory);
            return true;
        });
    }

    // Only within Ask and Do

    /// Null while none is attached.
    IMGRenderNemo::RenderNemo* GetRender() const { return _render.get(); }
    IMGRenderNemo::RenderNemo& CreateRender();
    void ReleaseRender();

    /// The ids that the last hit test found.
    std::vector<long>& Hits() { return _hits; }

private:
    IMGEngine::GraphFactoryPtr _factory;
    std::shared_ptr<IMGRenderNemo::RenderNemo> _render;
    std::vector<long> _hits;
};

/// The base of the interfaces that are views of an instance. A view keeps the graph from being dropped, though not
/// from being shut down.
template <class Interface>
class SceneGraphView : public Interface {
public:
    explicit SceneGraphView(std::shared_ptr<SceneGraph> graph)
        : _graph(std::move(graph))
    {
    }

protected:
    const std::shared_ptr<SceneGraph> _graph;
};

} // namespace IMGAdapter
