#pragma once

#include "nemo/core/GeometryNode.h"
#include "nemo/core/PlaneMesh.h"

namespace NemoNodesStandard {

/// Draws its picture, and on it a tunnel of ever smaller copies that may shift and turn from one to the next.
class MirrorNode final : public Nemo::GeometryNode {
public:
    MirrorNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;
    Nemo::PlaneMesh GenerateCopies() const;
    void DrawMesh(const Nemo::RenderContext& context, const Nemo::PlaneMesh& mesh);

    Nemo::Value _imageCount = 0.0;
    Nemo::Value _scale = 0.5;         ///< Of each copy against the one before.
    Nemo::Value _shiftX = 50.0;       ///< In percent of the room that a copy leaves free, from the left.
    Nemo::Value _shiftY = 50.0;       ///< Likewise from the bottom.
    Nemo::Value _rotationAngle = 0.0; ///< Degrees per copy, about the centre of the frame.
};

std::shared_ptr<Nemo::INode> MirrorNodeCreator();

} // namespace NemoNodesStandard
