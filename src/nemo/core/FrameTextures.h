#pragma once

#include "nemo/core/NemoNode.h"

#include <vector>

namespace Nemo {

/// The textures that one frame borrows from the pools, and the node inputs that hold them. A texture goes back
/// when its last holder lets go. However the frame ends, all inputs are empty afterwards and all textures are back.
class FrameTextures {
public:
    explicit FrameTextures(IInstanceInternal& instance)
        : _instance(instance)
    {
    }
    ~FrameTextures();

    FrameTextures(const FrameTextures&) = delete;
    FrameTextures& operator=(const FrameTextures&) = delete;

    /// Null if the budget forbids it.
    NemoRender::TexturePtr Borrow(const NemoNode& node, BufferResourceTypes pool, const ImageSettings& settings,
                                  ContentID contentID = kNoContent);
    /// Makes a borrowed texture the caller's to return. False if it was not borrowed.
    bool Disown(const NemoRender::TexturePtr& texture);

    void SetInput(const std::shared_ptr<NemoNode>& node, size_t index, const NemoRender::TexturePtr& texture);
    void SetOutput(const std::shared_ptr<NemoNode>& node, const NemoRender::TexturePtr& texture);
    /// Empties the node's inputs and its output.
    void Release(NemoNode& node);

private:
    struct Loan {
        NemoRender::TexturePtr texture;
        BufferResourceTypes pool;
    };

    void Hold(const std::shared_ptr<NemoNode>& node, const NemoRender::TexturePtr& texture);
    void LetGo(const NemoRender::TexturePtr& texture);

    IInstanceInternal& _instance;
    std::vector<Loan> _loans;
    std::vector<std::shared_ptr<NemoNode>> _holders;
};

} // namespace Nemo
