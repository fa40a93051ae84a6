#pragma once

#include "nemo/core/GeometryNode.h"

namespace NemoNodesStandard {

/// A geometry node that is never drawn. It carries a transform for the nodes that name it as their "Parent".
class NullNode final : public Nemo::GeometryNode {
public:
    NullNode()
        : GeometryNode(Nemo::ntGeometry, "NullNode")
    {
    }
};

inline std::shared_ptr<Nemo::INode> NullNodeCreator()
{
    return std::make_shared<NullNode>();
}

} // namespace NemoNodesStandard
