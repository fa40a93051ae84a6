#pragma once

#include "nemo/nodes/FilterNode.h"

#include <array>

namespace NemoNodesStandard {

/// Smears the picture around a centre: each pixel is averaged with steps along its tangent, to one side or to both.
class RadialBlurNode final : public FilterNode {
public:
    RadialBlurNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;
    void UpdateShader(NemoRender::IRender& render);

    Nemo::Value _samples = 0; ///< Steps to each side. With both sides on, rendering sets it to 5.
    Nemo::Value _centerX = 0.5;
    Nemo::Value _centerY = 0.5;
    Nemo::Value _steps = 0.0039; ///< The length of one step, in texture coordinates.
    Nemo::Value _cw = 1;
    Nemo::Value _ccw = 1;

    NemoRender::ShaderPtr _shader;
    std::array<Nemo::Value, 3> _compiledFor; ///< "Samples", "CCW" and "CW" as they stand in the shader.
};

std::shared_ptr<Nemo::INode> RadialBlurNodeCreator();

} // namespace NemoNodesStandard
