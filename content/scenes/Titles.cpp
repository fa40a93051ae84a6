#include "scenes/Designs.h"

namespace Content {

namespace {

void Opening(Scene& scene)
{
    scene.Footage();
    scene.Panel(kBlack).Fade(Visit({0, 0.8}, {3.3, 4}, 0, 0.35));
    scene.Panel(kAmber).At(0, -0.2).Sized(0.1, 0.008).Animate("ScaleX", Visit({0.4, 1.4}, {3.3, 3.8}, 0, 0.1));
    scene.Text({"Roboto Medium", 56, kWhite, 0.5}).Fade(Visit({0, 1}, {3.3, 3.9}, 0, 1));
}

constexpr Design kTitles[] = {{"Openers", "01M - Opening", 4, Opening}};

} // namespace

std::span<const Design> Titles()
{
    return kTitles;
}

} // namespace Content
