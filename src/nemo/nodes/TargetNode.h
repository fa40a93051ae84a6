#pragma once

#include "nemo/core/NemoNode.h"

namespace NemoNodesStandard {

/// Ends a scene: copies its input into every image of the sample's output buffer, each in that image's format.
class TargetNode final : public Nemo::NemoNode {
public:
    TargetNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;
    void DrawInto(const Nemo::RenderContext& context, const NemoRender::TexturePtr& target, bool forDisplay) const;

    Nemo::Value _fitMode = 0; ///< A FitMode.
};

std::shared_ptr<Nemo::INode> TargetNodeCreator();

} // namespace NemoNodesStandard
