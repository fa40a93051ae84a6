#pragma once

#include "nemo/nodes/FilterNode.h"

namespace NemoNodesStandard {

/// Blurs with seven taps of equal weight, first across and then down.
class BoxBlurNode final : public FilterNode {
public:
    BoxBlurNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _amountHorizontal = 0.0; ///< At 100, the taps lie a tenth of the picture apart.
    Nemo::Value _amountVertical = 1.0;
};

std::shared_ptr<Nemo::INode> BoxBlurNodeCreator();

} // namespace NemoNodesStandard
