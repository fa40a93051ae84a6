#pragma once

#include "nemo/core/NemoNode.h"

namespace NemoNodesStandard {

/// Blends input 1 onto input 0 in one of twenty modes, each picture first faded by its own opacity.
class MixupNode final : public Nemo::NemoNode {
public:
    MixupNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _opacity1 = 1.0; ///< Of the base, input 0.
    Nemo::Value _opacity2 = 1.0; ///< Of the blend, input 1.
    Nemo::Value _blendMode = 0;  ///< 0 is premultiplied "over"; an unknown mode is the matte.
};

std::shared_ptr<Nemo::INode> MixupNodeCreator();

} // namespace NemoNodesStandard
