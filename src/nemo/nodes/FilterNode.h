#pragma once

#include "nemo/core/NemoNode.h"

namespace NemoNodesStandard {

/// The base of the full-screen filters with one input, which their shaders read through sampler0 at OutTexCoord0.
class FilterNode : public Nemo::NemoNode {
protected:
    explicit FilterNode(std::string_view className);

    /// The instance's shader of that name, whose `operation` sets `color` with what `parameters` declares.
    static NemoRender::ShaderPtr GetFilterShader(const Nemo::RenderContext& context, std::string_view name,
                                                 std::string_view parameters, std::string_view operation);

    /// Draws `source` through the shader over the whole output. Null stands for the node's input.
    void DrawResult(const Nemo::RenderContext& context, NemoRender::ShaderPtr shader, const char* debugLabel,
                    NemoRender::TexturePtr source = nullptr) const;
};

} // namespace NemoNodesStandard
