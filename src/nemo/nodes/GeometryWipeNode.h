#pragma once

#include "nemo/core/GeometryNode.h"
#include "nemo/nodes/WipeShapes.h"

namespace NemoNodesStandard {

/// A plane whose picture appears through one of eleven patterns, with a soft edge and a coloured border.
/// What is still hidden is transparent, so the other picture of a transition is stacked below it.
class GeometryWipeNode final : public Nemo::GeometryNode {
public:
    GeometryWipeNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;
    WipeSettings GetWipeSettings(const Nemo::RenderContext& context) const;
    const NemoRender::ShaderPtr& PrepareShader(const Nemo::RenderContext& context, const WipeShape& shape);
    void DrawShape(const Nemo::RenderContext& context, const WipeShape& shape);

    Nemo::Value _progress = 0.5; ///< 0 hides the picture, 1 shows all of it.
    Nemo::Value _type = 4;       ///< An unknown one draws nothing.
    Nemo::Value _borderSize = 0.0;
    Nemo::Value _borderColorRed = 0.0;
    Nemo::Value _borderColorGreen = 0.0;
    Nemo::Value _borderColorBlue = 0.0;
    Nemo::Value _smoothness = 0.0;
    Nemo::Value _direction = 0;     ///< In degrees: the way an edge travels, or the corner it starts from.
    Nemo::Value _repeat = 1;        ///< The number of bands.
    Nemo::Value _coordinateX = 0.5; ///< Where an iris opens, in texture coordinates.
    Nemo::Value _coordinateY = 0.5; ///< The round iris counts it from the top.

    Nemo::CachedShader _wipeShader;
    const WipeShape* _shaderShape = nullptr; ///< The one that `_wipeShader` draws.
};

std::shared_ptr<Nemo::INode> GeometryWipeNodeCreator();

} // namespace NemoNodesStandard
