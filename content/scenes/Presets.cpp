#include "scenes/Designs.h"

namespace Content {

namespace {

/// The preview edits the first and the last key of these four curves.
void PanAndZoom(Scene& scene)
{
    scene.Picture(1)
        .Animate("PositionX;PositionY", Arrive(scene.Whole(), 0, 0, kSteady))
        .Zoom(Arrive(scene.Whole(), 1, 1.2, kSteady));
}

/// The editor takes every preset for a pan and zoom, so there can be no other.
constexpr Design kPresets[] = {{"Motion", "panandzoom", 4, 1, PanAndZoom, 2}};

} // namespace

std::span<const Design> Presets()
{
    return kPresets;
}

} // namespace Content
