#pragma once

#include "nemo/nodes/FilterNode.h"

namespace NemoNodesStandard {

/// Adds a brightness to each colour channel and multiplies it by a contrast. The contrasts start at 0, which is black.
class CBrightnessContrastNode final : public FilterNode {
public:
    CBrightnessContrastNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _brightnessRed = 0.0;
    Nemo::Value _brightnessGreen = 0.0;
    Nemo::Value _brightnessBlue = 0.0;
    Nemo::Value _contrastRed = 0.0;
    Nemo::Value _contrastGreen = 0.0;
    Nemo::Value _contrastBlue = 0.0;
};

std::shared_ptr<Nemo::INode> BrightnessContrastNodeCreator();

} // namespace NemoNodesStandard
