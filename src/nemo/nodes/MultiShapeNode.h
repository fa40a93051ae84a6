#pragma once

#include "nemo/nodes/FilterNode.h"

namespace NemoNodesStandard {

/// Shows its input, mixed with a flat colour, inside a regular polygon or star.
class MultiShapeNode final : public FilterNode {
public:
    MultiShapeNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;

    Nemo::Value _sideCount = 0.0; ///< The number of outer points; without any there is no shape.
    Nemo::Value _centerX = 0.5;
    Nemo::Value _centerY = 0.5;
    Nemo::Value _rotationAngle = 0.0; ///< In degrees, from s towards t.
    Nemo::Value _innerRadius = 1.0;   ///< 1 gives the polygon, less a star.
    Nemo::Value _shapeR = 0.0;
    Nemo::Value _shapeG = 0.0;
    Nemo::Value _shapeB = 0.0;
    Nemo::Value _opacity = 0.0;
    Nemo::Value _blend = 0.0; ///< 0 shows the colour, 1 the input.
    Nemo::Value _scaleX = 1.0;
    Nemo::Value _scaleY = 1.0;
    Nemo::Value _type = 0; ///< 1 cuts the picture out and moves it with the shape; others put a black matte around it.
    Nemo::Value _smoothness = 0.0; ///< The soft edge, as a share of the way from the centre to an inner point.
};

std::shared_ptr<Nemo::INode> MultiShapeNodeCreator();

} // namespace NemoNodesStandard
