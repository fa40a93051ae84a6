#pragma once

#include "nemo/core/NemoNode.h"

namespace NemoNodesStandard {

/// Gathers any number of nodes into one picture. It draws nothing itself: the render pass has its inputs draw
/// into one shared texture, each over those before it.
class GeometryMixupNode final : public Nemo::NemoNode {
public:
    GeometryMixupNode();

    bool Render(const Nemo::RenderContext&) override { return true; }
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _useDepth = 0; ///< 1 has the inputs test depth, unless they choose for themselves as geometry does.
};

std::shared_ptr<Nemo::INode> GeometryMixupNodeCreator();

} // namespace NemoNodesStandard
