#pragma once

#include "nemo/core/GeometryNode.h"
#include "nemo/nodes/LayerFilter.h"

namespace NemoNodesStandard {

/// The base of the nodes that draw a mesh of their caller's, then grow or shrink it by "Size" and blur it by "Blur".
/// Both are in pixels of a frame of 480 lines.
class LayerNode : public Nemo::GeometryNode {
public:
    /// True even for an unknown name.
    bool SetParameterValue(std::string_view name, const Nemo::Value& value) override;

protected:
    /// In pixels of the working textures.
    struct Radii {
        int32_t horizontal = 0;
        int32_t vertical = 0;
    };

    /// How a layer gets from its mesh to the output. It has at least one of the two passes.
    struct Passes {
        Nemo::ImageSettings image; ///< Of the working textures.
        std::optional<Radii> size;
        std::optional<Radii> blur;
        /// Where the mesh draws. The passes keep near it, which is what makes a line of text cheap.
        FrameRegion bounds;
        /// Lets "SpecialBlend" decide how the result joins the output.
        bool specialBlend = false;
    };

    explicit LayerNode(std::string_view className);

    void AddMappings(Nemo::ClassParmMap& map) const override;

    /// Uploads what was assigned and answers the usage word.
    Nemo::TexUsage PrepareMesh(const Nemo::RenderContext& context);
    const LayerMesh& GetMesh() const { return _mesh; }
    FrameRegion GetMeshBounds() const;

    /// None for a "Size" of 0.
    std::optional<Radii> GetSizeRadii(const Nemo::ImageSettings& image) const;
    /// No radius is 0 unless `radiusForZero` is. A negative "Blur" counts as 0.
    Radii GetBlurRadii(const Nemo::ImageSettings& image, int32_t radiusForZero) const;

    /// Draws the mesh over what the target holds. The shader has its uniforms already.
    void DrawMesh(const Nemo::RenderContext& context, const NemoRender::ShaderPtr& shader,
                  const NemoRender::TexturePtr& target);
    /// Draws the mesh into a working texture and from there through the passes, over what the output holds.
    void DrawThroughPasses(const Nemo::RenderContext& context, const NemoRender::ShaderPtr& shader,
                           const Passes& passes);
    /// To opaque black, unless it is shared with the nodes that drew before.
    void ClearOutput(const Nemo::RenderContext& context);

    Nemo::Value _size = 0;
    Nemo::Value _blur = 0;

private:
    /// The two draws of a separable filter.
    struct FilterPair {
        const char* horizontalLabel;
        const char* verticalLabel;
        LayerFilter horizontal{LayerFilter::axHorizontal};
        LayerFilter vertical{LayerFilter::axVertical};
    };

    struct Workspace {
        NemoRender::TexturePtr layer;
        NemoRender::TexturePtr temporary;
        FrameRegion region;
        bool specialBlend;
    };

    void RenderSize(const Nemo::RenderContext& context, Radii radii, const Workspace& workspace, bool lastPass);
    void RenderBlur(const Nemo::RenderContext& context, Radii radii, const Workspace& workspace);
    void RenderFilter(const Nemo::RenderContext& context, FilterPair& filters, const Workspace& workspace,
                      bool lastPass);

    LayerMesh _mesh;
    FilterPair _sizeFilters{"TextLayer Size Horiz ", "TextLayer Size Vert"};
    FilterPair _blurFilters{"TextLayer Blur Horiz ", "TextLayer Blur Vert"};
};

} // namespace NemoNodesStandard
