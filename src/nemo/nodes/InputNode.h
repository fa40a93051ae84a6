#pragma once

#include "nemo/core/NemoNode.h"

namespace NemoNodesStandard {

/// Brings the sample's picture of this node's name into the scene: redraws it at the render size, premultiplied and
/// with red as the first component. The render pass binds the picture as input 0 and its alpha plane as input 1; a
/// picture that the redrawing would leave as it is, the pass hands on without drawing it.
class InputNode final : public Nemo::NemoNode {
public:
    InputNode();

    bool Render(const Nemo::RenderContext& context) override;
    bool WouldCopyUnchanged(const Nemo::ImageSettings& picture, const Nemo::RenderContext& context) const override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _fitMode = 0; ///< A FitMode.
};

std::shared_ptr<Nemo::INode> InputNodeCreator();

} // namespace NemoNodesStandard
