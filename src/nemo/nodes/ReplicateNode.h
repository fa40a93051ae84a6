#pragma once

#include "nemo/core/GeometryNode.h"

namespace NemoNodesStandard {

/// Tiles the plane with its picture, whole in each cell of a grid. The crops are only held.
class ReplicateNode final : public Nemo::GeometryNode {
public:
    ReplicateNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _horizontalCount = 1;
    Nemo::Value _verticalCount = 1;
    Nemo::Value _cropLeft = 0.0;
    Nemo::Value _cropRight = 0.0;
    Nemo::Value _cropTop = 0.0;
    Nemo::Value _cropBottom = 0.0;
};

std::shared_ptr<Nemo::INode> ReplicateNodeCreator();

} // namespace NemoNodesStandard
