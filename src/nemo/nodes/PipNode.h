#pragma once

#include "nemo/core/GeometryNode.h"
#include "nemo/nodes/MeshBuffers.h"
#include "nemo/nodes/RoundedRectangle.h"

namespace NemoNodesStandard {

/// Picture in picture: input 0 as a smaller, cropped plane, with a border, rounded corners and a shadow.
/// A bare picture is one draw. Anything more is put together in a working texture, which is then drawn as one quad.
class PipNode final : public Nemo::GeometryNode {
public:
    PipNode();

    bool Render(const Nemo::RenderContext& context) override;
    /// The picture's coordinates follow the rows of its texture.
    bool TakesEitherRowOrder(size_t input) const override;
    const Nemo::ClassParmMap& GetClassParmMap() const override;

private:
    /// All that the meshes depend on, in plane units.
    struct PipParameters {
        Nemo::Float2 center = {};
        Nemo::Float2 size = {};
        Nemo::Float2 border = {};
        Nemo::Float2 corner = {};
        Nemo::Float2 shadowOffset = {};
        float cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;

        bool HasFrame() const { return border != Nemo::Float2{} || corner != Nemo::Float2{}; }
        bool HasShadow() const { return shadowOffset != Nemo::Float2{}; }
        Edges GetCrop() const { return {cropLeft, cropBottom, cropRight, cropTop}; }
        bool operator==(const PipParameters&) const = default;
    };

    /// The box around frame and shadow, which fills the working texture.
    struct ShadowBox {
        explicit ShadowBox(const PipParameters& parameters);

        /// From plane units to shares of the box.
        Nemo::Float2 Normalise(Nemo::Float2 length) const { return {length[0] / size[0], length[1] / size[1]}; }

        Nemo::Float2 size;
        Nemo::Float2 frameCenter; ///< From the lower left corner, as a share of the box.
    };

    void AddMappings(Nemo::ClassParmMap& map) const override;
    void PrepareParameters(const Nemo::RenderContext& context);
    Nemo::Float2 GetShadowOffset() const;
    void RenderPlaneOnly(const Nemo::RenderContext& context);
    /// Into the current target.
    void DrawPicture(const Nemo::RenderContext& context);

    // PipNodeComplex.cpp
    void RenderComplex(const Nemo::RenderContext& context);
    void CreateRoundedRectangleBuffers(NemoRender::IRender& render, const ShadowBox& box);
    Nemo::Matrix GetBoxTransform(const Nemo::RenderContext& context) const;
    void FillBox(const Nemo::RenderContext& context, const ShadowBox& box, const NemoRender::TexturePtr& target);
    void DrawShadow(const Nemo::RenderContext& context, const ShadowBox& box);
    void DrawSilhouette(const Nemo::RenderContext& context, const Nemo::Float4& color, float softness);
    void DrawFrame(const Nemo::RenderContext& context, const Nemo::Float4& color, float softness);
    void DrawComposite(const Nemo::RenderContext& context, const NemoRender::TexturePtr& boxTexture);
    /// As GetInputUsage, for a draw that brings a fill of its own.
    Nemo::TexUsage GetInputUsageWithFill() const;
    /// The geometry shader with its soft edge switched on, and with the standard uniforms set.
    const NemoRender::ShaderPtr& PrepareShader(const Nemo::RenderContext& context, Nemo::CachedShader& cache,
                                               Nemo::TexUsage texUsage, std::string_view namePrefix,
                                               std::string_view postSample = {});

    Nemo::Value _borderSize = 0.0; ///< Above 0, it replaces the next two. A quarter of it is the thickness.
    Nemo::Value _borderWidth = 0.0, _borderHeight = 0.0;
    Nemo::Value _borderRed = 0.0, _borderGreen = 0.0, _borderBlue = 0.0, _borderOpacity = 1.0;
    Nemo::Value _borderCurve = 0.0, _borderSoftness = 0.0;
    Nemo::Value _shadowOffset = 0.0, _shadowDirection = 0.0; ///< An offset above 0 replaces the next two.
    Nemo::Value _shadowOffsetX = 0.0, _shadowOffsetY = 0.0;
    Nemo::Value _shadowRed = 0.0, _shadowGreen = 0.0, _shadowBlue = 0.0, _shadowOpacity = 0.5;
    Nemo::Value _shadowSoftness = 0.0;
    Nemo::Value _cropLeft = 0.0, _cropRight = 0.0, _cropTop = 0.0, _cropBottom = 0.0;
    Nemo::Value _pipX = 0.0, _pipY = 0.0; ///< Half the centre's place.
    Nemo::Value _pipWidth = 1.0, _pipHeight = 1.0;

    PipParameters _parameters; ///< What the meshes were made for.
    MeshBuffers _picture;
    MeshBuffers _frame;
    MeshBuffers _compositeQuad;
    Nemo::CachedShader _borderShader;
    Nemo::CachedShader _shadowShader;
    Nemo::CachedShader _compositeShader;
};

std::shared_ptr<Nemo::INode> PipNodeCreator();

} // namespace NemoNodesStandard
