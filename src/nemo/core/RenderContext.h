#pragma once

#include "nemo/core/IInstanceInternal.h"
#include "nemo/core/ResourceNames.h"

#include <functional>

namespace Nemo {

class NemoScene;

/// The name that a shader's text gives it: the hash in decimal, followed by the letter d.
std::string SuperFastHashStringA(std::string_view text);

/// What a node renders with, valid for one frame. The device's context is current.
struct RenderContext {
    IInstanceInternal& instance;
    NemoScene& scene;
    ISample& sample;
    NemoRender::IRender& render;

    /// One of the instance's named buffers; null for an unknown name.
    NemoRender::BufferPtr GetBuffer(std::string_view name) const;
    /// Selects one of the instance's named states.
    void SelectState(std::string_view name, int unit = 0) const;

    /// The instance's shader of that name. `sources` is called only to make it, so the name must tell them apart.
    NemoRender::ShaderPtr GetNamedShader(std::string_view name,
                                         const std::function<NemoRender::ShaderSettings()>& sources) const;
    /// The instance's shader with these sources, named by `prefix` and their hash. Keep the result between frames.
    NemoRender::ShaderPtr GetHashedShader(std::string_view prefix, const NemoRender::ShaderSettings& sources) const;
};

} // namespace Nemo
