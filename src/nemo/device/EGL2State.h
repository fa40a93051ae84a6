#pragma once

#include "nemo/device/IResource.h"
#include "nemo/device/StateSettings.h"

namespace NemoRender {

/// A render state: one settings record, turned into GL calls for the groups of values that have changed.
template <class Settings>
class EGL2State final : public IState {
public:
    explicit EGL2State(const Settings& settings)
        : _settings(settings)
    {
        SetState(settings.state);
    }

    const Settings& GetSettings() const override { return _settings; }

    void Select(const IState* previous, int unit) const override
    {
        const auto* sameKind = dynamic_cast<const EGL2State*>(previous);
        if (!sameKind)
            Apply(nullptr, unit);
        else if (sameKind != this && sameKind->_settings != _settings)
            Apply(&sameKind->_settings, unit);
    }

private:
    void Apply(const Settings* previous, int unit) const;

    const Settings _settings;
};

using EGL2StateBlend = EGL2State<BlendSettings>;
using EGL2StateDepth = EGL2State<DepthSettings>;
using EGL2StateRaster = EGL2State<RasterSettings>;
using EGL2StateStencil = EGL2State<StencilSettings>;
/// Reaches the texture that is bound on the unit; `previous` is the state which that texture has.
using EGL2StateTexture = EGL2State<TextureStateSettings>;

template <>
void EGL2StateBlend::Apply(const BlendSettings*, int) const;
template <>
void EGL2StateDepth::Apply(const DepthSettings*, int) const;
template <>
void EGL2StateRaster::Apply(const RasterSettings*, int) const;
template <>
void EGL2StateStencil::Apply(const StencilSettings*, int) const;
template <>
void EGL2StateTexture::Apply(const TextureStateSettings*, int) const;

} // namespace NemoRender
