#pragma once

#include "nemo/core/NemoNode.h"
#include "nemo/nodes/FreeParameters.h"

namespace NemoNodesStandard {

/// A full-screen filter of up to four inputs whose shader comes from its creator, as snippets for the standard
/// templates or as two whole sources. The shader is compiled at the first render and kept for the node's life.
///
/// Any other parameter name is accepted and sent as the uniform of that name; "#{1,2,3}" stands for a list of floats.
class CustomFilterNode final : public Nemo::NemoNode {
public:
    CustomFilterNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;
    Nemo::Value GetParameterValue(std::string_view name) const override;
    bool SetParameterValue(std::string_view name, const Nemo::Value& value) override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;
    NemoRender::ShaderSettings GetSources(Nemo::TexUsage texUsage, const Nemo::RenderContext& context) const;
    void SendPixelSize() const;

    Nemo::Value _vertexParameters = "";
    Nemo::Value _vertexOperation = "";
    Nemo::Value _postVertexOperation = "";
    Nemo::Value _pixelParameters = "";
    Nemo::Value _pixelOperation = "color = texture2D(sampler0, OutTexCoord0.st);\n";
    Nemo::Value _completeVertexShader = ""; ///< The two complete sources count only together.
    Nemo::Value _completePixelShader = "";

    FreeParameters _freeParameters;
    NemoRender::ShaderPtr _shader;
};

std::shared_ptr<Nemo::INode> CustomFilterNodeCreator();

} // namespace NemoNodesStandard
