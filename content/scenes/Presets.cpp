#include "scenes/Designs.h"

namespace Content {

namespace {

/// The preview edits the first and the last key of these four curves.
void PanAndZoom(Scene& scene)
{
    const Span whole{0, scene.GetDuration()};
    scene.DropZone().Animate("PositionX;PositionY", Arrive(whole, 0, 0, kSteady)).Zoom(Arrive(whole, 1, 1.2, kSteady));
}

/// The editor takes every preset for a pan and zoom, so there can be no other.
constexpr Design kPresets[] = {{"Motion", "panandzoom", 4, PanAndZoom}};

} // namespace

std::span<const Design> Presets()
{
    return kPresets;
}

} // namespace Content
