#pragma once

#include "img/bridge/RenderNode.h"
#include "nemo/core/INode.h"

#include <deque>

namespace Nemo {
class IInstance;
class IScene;
} // namespace Nemo

namespace IMGRenderNemo {

/// The nodes that the bridge has put into a render scene. They leave it when this goes.
class RenderGraph {
public:
    RenderGraph(Nemo::IInstance& instance, Nemo::IScene& scene);
    RenderGraph(const RenderGraph&) = delete;
    RenderGraph& operator=(const RenderGraph&) = delete;
    ~RenderGraph();

    /// A node of a class that the compositor is known to have. An object's first node is named by its id, and the
    /// further ones "id-1", "id-2" and so on.
    RenderNode& Add(std::string_view className, long objectID);
    /// For a class that a document names. Null unless it exists and is of that type.
    RenderNode* TryAdd(std::string_view className, Nemo::NodeTypes type, long objectID);

    void Link(const RenderNode& from, const RenderNode& to, size_t input = 0);
    void SetTarget(const RenderNode& target);
    RenderNode& GetSceneNode() { return _nodes.front(); }

    /// Bytes B, G, R, A, the top row first. Null for a size that cannot be had.
    std::shared_ptr<Nemo::IBuffer> NewPicture(long width, long height, bool premultiplied);
    /// One input without a picture would stop the whole frame, so this stands in.
    const std::shared_ptr<Nemo::IBuffer>& GetTransparentPicture();
    const std::shared_ptr<Nemo::IBuffer>& GetWhitePicture();

    void WriteChanges(Nemo::ISample& sample);

private:
    std::string UnusedName(long objectID) const;
    const std::shared_ptr<Nemo::IBuffer>& Filled(std::shared_ptr<Nemo::IBuffer>& picture, uint8_t level);

    Nemo::IInstance& _instance;
    Nemo::IScene& _scene;
    /// The scene's own entry comes first.
    std::deque<RenderNode> _nodes;
    std::shared_ptr<Nemo::IBuffer> _transparent;
    std::shared_ptr<Nemo::IBuffer> _white;
};

} // namespace IMGRenderNemo
