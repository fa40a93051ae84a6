#pragma once

#include "nemo/nodes/LayerMesh.h"

namespace NemoNodesStandard {

/// Fills a region of a texture with transparent black, where IRender::Clear would give opaque black.
/// Blending and the depth test must be off.
void RenderClear(const Nemo::RenderContext& context, const NemoRender::TexturePtr& target,
                 const FrameRegion& region = {});

/// One direction of a layer's size or blur pass: combines each pixel with up to five taps on either side.
/// A larger radius spreads the taps.
class LayerFilter {
public:
    enum Operation : int32_t { opGrow, opShrink, opBlur };
    enum Axis : size_t { axHorizontal, axVertical };

    explicit LayerFilter(Axis axis)
        : _axis(axis)
    {
    }

    /// `radius` is in pixels of the source; 0 copies it.
    void Configure(Operation operation, int32_t radius);
    /// Draws under the blend state in force, and reads up to the radius and one pixel beyond the region.
    void Draw(const Nemo::RenderContext& context, const NemoRender::TexturePtr& source,
              const NemoRender::TexturePtr& target, const FrameRegion& region);

private:
    NemoRender::ShaderPtr FindShader(const Nemo::RenderContext& context) const;

    const Axis _axis;
    Operation _operation = opGrow;
    int32_t _tapCount = 0; ///< On each side.
    double _step = 1;      ///< Between taps, in pixels.
    NemoRender::ShaderPtr _shader;
};

} // namespace NemoNodesStandard
