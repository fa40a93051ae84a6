#pragma once

#include "nemo/nodes/FilterNode.h"

namespace NemoNodesStandard {

/// Rearranges the channels inside a rectangle of the picture and leaves the rest as it is.
class ImageFilterNode final : public FilterNode {
public:
    ImageFilterNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _channelOutputs = "BGRA"; ///< The sources of red, green, blue and alpha: r, g, b, a, y, u, v, 0 or 1.
    Nemo::Value _convolutionKernel = "";  ///< Only held.
    Nemo::Value _regionLeft = 0.0;        ///< The region is in texture coordinates and includes its bounds.
    Nemo::Value _regionRight = 1.0;
    Nemo::Value _regionTop = 1.0;
    Nemo::Value _regionBottom = 0.0;
};

std::shared_ptr<Nemo::INode> ImageFilterNodeCreator();

} // namespace NemoNodesStandard
