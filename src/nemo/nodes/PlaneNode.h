#pragma once

#include "nemo/core/GeometryNode.h"

namespace NemoNodesStandard {

/// The plainest geometry: the unit quad, filled with input 0 and cut out by input 1.
class PlaneNode final : public Nemo::GeometryNode {
public:
    PlaneNode();

    bool Render(const Nemo::RenderContext& context) override;
    /// The fill's coordinates follow the rows of its texture.
    bool TakesEitherRowOrder(size_t input) const override;
};

std::shared_ptr<Nemo::INode> PlaneNodeCreator();

} // namespace NemoNodesStandard
