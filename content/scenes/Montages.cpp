#include "scenes/Designs.h"

namespace Content {

namespace {

/// The user drags and pinches the inset, so nothing else may move it.
void PictureInPicture(Scene& scene)
{
    scene.DropZone();
    scene.DropZone("PIP")
        .Set({{"Flags", "fMoveable"}, {"BorderSize", 0.06}})
        .Paint("Border", kWhite)
        .At(0.27, 0.24)
        .Sized(0.36, 0.36);
}

constexpr Design kMontages[] = {{"Split Screens", "01M - Pip", 4, PictureInPicture}};

} // namespace

std::span<const Design> Montages()
{
    return kMontages;
}

} // namespace Content
