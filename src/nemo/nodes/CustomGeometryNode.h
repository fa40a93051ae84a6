#pragma once

#include "nemo/nodes/FreeParameters.h"
#include "nemo/nodes/LayerNode.h"

namespace NemoNodesStandard {

/// Draws its caller's mesh through the geometry shader, to which the caller may add GLSL at seven points.
/// A changed snippet takes effect when the shader is next looked up: after a change of the usages or the lights.
/// Any other parameter name is accepted and sent as the uniform of that name.
class CustomGeometryNode final : public LayerNode {
public:
    CustomGeometryNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;
    Nemo::Value GetParameterValue(std::string_view name) const override;
    bool SetParameterValue(std::string_view name, const Nemo::Value& value) override;

private:
    struct Snippet {
        std::string_view parameterName;
        Nemo::ShaderCodeType stage;
        std::string_view point;
        Nemo::Value CustomGeometryNode::*text;
    };

    static std::span<const Snippet> GetSnippets();

    void AddMappings(Nemo::ClassParmMap& map) const override;
    const NemoRender::ShaderPtr& PrepareShader(const Nemo::RenderContext& context, Nemo::TexUsage texUsage);
    std::string GetSource(Nemo::ShaderCodeType stage, Nemo::TexUsage texUsage,
                          const Nemo::RenderContext& context) const;
    Passes PlanPasses() const;

    Nemo::Value _vertexAdditionalParameters = "";
    Nemo::Value _vertexVertexOperation = "";
    Nemo::Value _vertexPostVertexOperation = "";
    Nemo::Value _pixelAdditionalParameters = "";
    Nemo::Value _pixelPreSampleOperation = "";
    Nemo::Value _pixelPostSampleOperation = "";
    Nemo::Value _pixelPostLightingOperation = "";

    FreeParameters _freeParameters;
    Nemo::CachedShader _mainShader;
    bool _shaderMovesVertices = false;
};

std::shared_ptr<Nemo::INode> CustomGeometryNodeCreator();

} // namespace NemoNodesStandard
