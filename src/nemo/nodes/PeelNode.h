#pragma once

#include "nemo/core/GeometryNode.h"
#include "nemo/nodes/MeshBuffers.h"
#include "nemo/nodes/PeelMesh.h"

namespace NemoNodesStandard {

/// Draws input 0 as a page that is being peeled off. Its back shows a colour, input 1, or else the front again.
/// PeelShape explains the parameters that shape the page.
class PeelNode final : public Nemo::GeometryNode {
public:
    PeelNode();

    bool Render(const Nemo::RenderContext& context) override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    void AddMappings(Nemo::ClassParmMap& map) const override;
    void UpdatePage(NemoRender::IRender& render);
    void DrawPicture(const Nemo::RenderContext& context);
    void DrawBackColor(const Nemo::RenderContext& context);
    void DrawBothPictures(const Nemo::RenderContext& context);
    void Cull(NemoRender::IRender& render, NemoRender::CullMode faces) const;
    const NemoRender::ShaderPtr& PrepareShader(Nemo::CachedShader& cache, const Nemo::RenderContext& context,
                                               Nemo::TexUsage texUsage, std::string_view name);

    Nemo::Value _radius = 0.02;
    Nemo::Value _position = 1.0;
    Nemo::Value _direction = 0.0;
    Nemo::Value _curl = 360.0;
    Nemo::Value _useBackColor = 1; ///< Goes before the back image.
    Nemo::Value _useBackImage = 0;
    Nemo::Value _backColorRed = 1.0f;
    Nemo::Value _backColorGreen = 1.0f;
    Nemo::Value _backColorBlue = 1.0f;
    Nemo::Value _backColorAlpha = 1.0f;
    Nemo::Value _numberOfSubdivisions = 90;

    MeshBuffers _page;
    PeelShape _pageShape = {};
    Nemo::CachedShader _backColorShader;
    Nemo::CachedShader _pictureShader;
};

std::shared_ptr<Nemo::INode> PeelNodeCreator();

} // namespace NemoNodesStandard
