#pragma once

#include "nemo/nodes/LayerNode.h"

namespace NemoNodesStandard {

/// Draws vector text: triangles whose coordinate set 2 describes quadratic curves, covered where u * u < v.
/// Negative coordinates mark a concave triangle, which is covered on the other side.
/// The result is always blurred by at least one pixel; a small frame is drawn at twice its size first.
class TextLayerNode final : public LayerNode {
public:
    TextLayerNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void RenderText(const Nemo::RenderContext& context, Nemo::TexUsage texUsage);
    const NemoRender::ShaderPtr& PrepareShader(const Nemo::RenderContext& context, Nemo::TexUsage texUsage);
    Passes PlanPasses() const;

    Nemo::CachedShader _textShader;
};

std::shared_ptr<Nemo::INode> TextLayerNodeCreator();

} // namespace NemoNodesStandard
