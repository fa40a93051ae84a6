#pragma once

#include "nemo/core/FrameTextures.h"

namespace Nemo {

class NemoBuffer;

/// Renders one frame: applies the sample's parameters, places the geometry, and pulls the picture through the graph
/// from the target node, every node after those that feed it. Lives for that one frame, with the context current.
class RenderPass {
public:
    explicit RenderPass(const RenderContext& context)
        : _context(context)
        , _textures(context.instance)
    {
    }
    ~RenderPass() { _context.render.DeSelectAll(); }

    /// False if the walk stopped before the target: a picture is missing, a pool is empty or the graph has a cycle.
    bool Run();
    bool HasFailedNode() const { return _hasFailedNode; }

private:
    using NodePtr = std::shared_ptr<NemoNode>;

    void RenderSampleStart();
    bool RenderNodeRecursive(const NodePtr& node);
    bool RenderInputs(const NodePtr& node);
    bool RenderSingleNode(const NodePtr& node);

    // One of these for each kind of node.
    bool RenderInputNode(const NodePtr& node);
    bool RenderGeometryMixup(const NodePtr& mixup);
    bool RenderTargetNode(const NodePtr& node);
    bool RenderIntoTexture(const NodePtr& node);

    bool BindPlane(const NodePtr& node, const NemoBuffer& picture, bool alpha);
    bool CanHandOnAsItIs(const NemoNode& node, const ImageSettings& picture) const;
    NemoRender::TexturePtr GetSharedTexture(const NodePtr& mixup);
    NemoRender::TexturePtr BorrowBlack(const NemoNode& node);
    bool AttachTargetImages(const NemoNode& node, NemoBuffer& output);
    bool AttachImage(const NemoNode& node, NemoBuffer& output, std::string_view name, BufferResourceTypes pool,
                     const ImageSettings& settings);
    void Publish(const NodePtr& node, const NemoRender::TexturePtr& texture);

    bool Draw(NemoNode& node);
    void ClearToBlack(const NemoRender::TexturePtr& texture);

    const RenderContext _context;
    FrameTextures _textures;
    bool _hasFailedNode = false;
};

} // namespace Nemo
