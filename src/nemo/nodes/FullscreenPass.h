#pragma once

#include "nemo/core/RenderContext.h"
#include "nemo/core/ShaderTemplates.h"

#include <vector>

namespace NemoNodesStandard {

/// The sources of a shader made from the full-screen templates: `operation` sets `color` with what `parameters`
/// declares. A `plainCopy` is an operation that only samples: the software renderer may then draw it on a fast path
/// of its own, which the other shaders are kept away from.
NemoRender::ShaderSettings FullscreenSources(Nemo::TexUsage texUsage, std::string_view parameters,
                                             std::string_view operation, bool plainCopy = false);

/// One draw over a whole texture, under the blend and sampling states that are in force.
struct FullscreenPass {
    NemoRender::ShaderPtr shader;
    /// Entry i is read through sampler<i> at OutTexCoord<i>; a null entry leaves that unit out.
    std::vector<NemoRender::TexturePtr> inputs;
    NemoRender::TexturePtr target;
    /// Clears the target to opaque black first, if it can be cleared. Needless if the draw replaces every pixel.
    bool clear = false;
    /// Turns the inputs upside down.
    bool flip = false;
    /// The share of the target's width and height that the draw covers, about its centre.
    Nemo::Float2 coverage = {1, 1};

    void Draw(const Nemo::RenderContext& context) const;
};

} // namespace NemoNodesStandard
