#include "scenes/Designs.h"

#include <numbers>

namespace Content {

namespace {

constexpr double kHairline = 0.004;
/// Two lines of a caption still end inside the safe area.
constexpr double kCaptionY = -0.33;

/// The opacity of a text whose letters make their own entrance.
Curve ShowFrom(double start, Span exit)
{
    return Visit({start, start + 0.05}, exit, 0, 1);
}

/// Darkens the footage, so that light text can be read on any picture.
void Dim(Scene& scene, Span entrance, Span exit, double opacity)
{
    scene.Panel(kBlack).Fade(Visit(entrance, exit, 0, opacity, kGlide));
}

void DimLowerPart(Scene& scene, Span entrance, Span exit)
{
    scene.Shade().At(0, -0.25).Sized(1, 0.5).Fade(Visit(entrance, exit, 0, 0.8, kGlide));
}

/// The parts of a text fade in one after another, each while `parameter` comes to rest.
Element Reveal(const Element& text, const std::string& division, double lag, const std::string& parameter,
               const Curve& curve, Span exit)
{
    const Span entrance{curve.front().time, curve.back().time};
    return text.Fade(ShowFrom(entrance.start, exit))
        .Stagger(division, lag, "ObjectColorAlpha", Arrive(entrance, 0, 1))
        .Stagger(division, lag, parameter, curve);
}

// Openers

void Opening(Scene& scene)
{
    constexpr Span exit{3.35, 3.9};
    scene.Footage();
    Dim(scene, {0, 0.7}, {3.4, 4}, 0.42);
    for (const double side : {-1, 1}) {
        scene.Panel(kAmber)
            .Sized(0, 0.007)
            .Grow("ScaleX", Visit({0.3, 1.5}, exit, 0, 0.12))
            .Animate("PositionY", Arrive({0.3, 1.5}, side * 0.12, side * 0.2));
    }
    Reveal(scene.Text({"Roboto", 58, kWhite, 0.45}), "Letters", 0.45, "PositionY", Arrive({0.2, 1.7}, -0.07, 0), exit);
}

void Cinema(Scene& scene)
{
    constexpr Span exit{4.1, 4.8};
    scene.Footage();
    Dim(scene, {0, 1}, {4.2, 5}, 0.45);
    for (const double side : {-1, 1})
        scene.Panel(kBlack).Sized(1, 0.14).Animate("PositionY", Visit({0, 1.4}, {4.3, 5}, side * 0.58, side * 0.44));
    scene.Text({"Noto Serif", 52, kPaper, 0.6, 0.8})
        .Fade(ShowFrom(0.3, exit))
        .Stagger("Letters", 0.55, "ObjectColorAlpha", Arrive({0.3, 2}, 0, 1, kGlide), "ordCenterOut")
        .Stagger("Layer", 0, "PositionZ", Arrive(scene.Whole(), 5, -4, kSteady));
}

void Headline(Scene& scene)
{
    constexpr double kSlant = -4;
    const auto sweep = [&](const Element& band, double delay) {
        const Span entrance = Span{0, 0.7} + delay, exit = Span{3.45, 3.95} + -delay;
        band.Animate("PositionX",
                     {{entrance.start, -1.15}, {entrance.end, 0, kArrive}, {exit.start, 0}, {exit.end, 1.15, kLeave}});
    };
    scene.Footage();
    const Element slant = scene.Group().Turned(kSlant);
    sweep(scene.Panel(kInk, &slant).Sized(1.15, 0.44).At(0, -0.012).Set({{"SmoothX", 0.006}}), 0);
    sweep(scene.Panel(kAmber, &slant).Sized(1.15, 0.4).Set({{"SmoothX", 0.006}}), 0.12);
    Reveal(scene.Text({"Roboto Condensed Bold", 68, kInk}).Turned(kSlant), "Words", 0.5, "ScaleX;ScaleY",
           Arrive({0.45, 1.4}, 0.3, 1, kSpring), {3.15, 3.45});
}

void Frame(Scene& scene)
{
    constexpr double kWidth = 0.86, kHeight = 1 - (1 - kWidth) * kAspect;
    constexpr Span across{0.1, 0.9}, down{0.8, 1.6}, exit{4.2, 4.8};
    scene.Footage();
    Dim(scene, {0, 0.8}, {4.3, 5}, 0.45);

    // Two pens start in opposite corners and go round clockwise.
    for (const double side : {-1, 1}) {
        scene.Panel(kWhite)
            .At(0, side * kHeight / 2)
            .Sized(0, kHairline)
            .Animate("PositionX", Arrive(across, -side * kWidth / 2, 0, kLeave))
            .Grow("ScaleX", Arrive(across, 0, kWidth, kLeave))
            .Fade(Arrive(exit, 1, 0, kLeave));
        scene.Panel(kWhite)
            .At(side * kWidth / 2, 0)
            .Sized(kHairline / kAspect, 0)
            .Animate("PositionY", Arrive(down + 0.1, side * kHeight / 2, 0))
            .Grow("ScaleY", Arrive(down + 0.1, 0, kHeight + kHairline))
            .Fade(Arrive(exit, 1, 0, kLeave));
    }
    Reveal(scene.Text({"Noto Serif Italic", 54, kWhite, 0.45, 0.76}), "Words", 0.4, "ScaleX;ScaleY",
           Arrive({0.5, 2.1}, 1.18, 1), exit);
}

void Doors(Scene& scene)
{
    constexpr Span opening{3.6, 4.9};
    scene.Footage();
    for (const double side : {-1, 1}) {
        const Element door = scene.Group().Animate("PositionY", Arrive(opening, 0, side * 0.52, kGlide));
        scene.Panel(kTeal, &door).At(0, side * 0.25).Sized(1, 0.502);
        scene.Panel(kAmber, &door).At(0, side * 0.003).Sized(0, 0.006).Grow("ScaleX", Arrive({3.3, 3.8}, 0, 1, kGlide));
        scene.Panel(kPaper, &door)
            .At(0, side * 0.22)
            .Sized(0, kHairline)
            .Grow("ScaleX", Visit({0.2, 1.5}, {2.9, 3.4}, 0, 0.6));
    }
    Reveal(scene.Text({"Roboto Bold", 56, kPaper}), "Letters", 0.5, "RotationY", Arrive({0.2, 1.7}, 90, 0), {3, 3.4});
}

void Ripple(Scene& scene)
{
    struct Disc {
        Colour colour;
        double reach;
    };
    constexpr Disc discs[] = {{0xB93A2A, 1}, {0xD24733, 0.74}, {kCoral, 0.46}};

    scene.Footage();
    for (double delay = 0; const auto [colour, reach] : discs) {
        scene.Disc(colour).Grow("Progress", Visit(Span{0, 1.2} + delay, Span{3.3, 3.95} + -delay, 0, reach));
        delay += 0.12;
    }
    Reveal(scene.Text({"Roboto Black", 58, kWhite}), "Letters", 0.5, "PositionY", Arrive({0.45, 1.7}, 0.12, 0, kSpring),
           {3, 3.3});
}

// Lower thirds and captions

void Banner(Scene& scene)
{
    constexpr double kHeight = 0.2;
    scene.Footage();
    scene.Panel(kAmber)
        .At(0, kCaptionY - kHeight / 2 - 0.004)
        .Sized(1, 0.008)
        .Animate("PositionX", Visit({0, 0.8}, {3.5, 3.95}, -1, 0));
    scene.Panel(kInk)
        .At(0, kCaptionY)
        .Sized(1, kHeight)
        .Set({{"ObjectColorAlpha", 0.9}})
        .Animate("PositionX", Visit({0.15, 1}, {3.4, 3.85}, -1, 0));
    Reveal(scene.Text({"Roboto Condensed Bold", 36}).At(0, kCaptionY), "Words", 0.3, "PositionX",
           Arrive({0.45, 1.4}, -0.04, 0), {3.2, 3.5});
}

void Subtitle(Scene& scene)
{
    constexpr Span entrance{0, 0.4}, exit{3.6, 4};
    scene.Footage();
    DimLowerPart(scene, entrance, exit);
    scene.Text({"Roboto Medium", 29, kWhite, 0.8}).At(0, -0.36).Fade(Visit(entrance, exit, 0, 1, kGlide));
}

void Typewriter(Scene& scene)
{
    constexpr Span entrance{0, 0.5}, exit{3.5, 3.9};
    constexpr double kWidth = 0.8, kHeight = 0.17;
    scene.Footage();
    const Element label = scene.Group().At(0, kCaptionY).Animate("ScaleY", Visit(entrance, exit, 0, 1));
    scene.Panel(kBlack, &label).At(0.004, -0.008).Sized(kWidth, kHeight).Set({{"ObjectColorAlpha", 0.3}});
    scene.Panel(kPaper, &label).Sized(kWidth, kHeight);
    scene.Panel(kCoral, &label).At(0.025 - kWidth / 2, 0).Sized(0.002, kHeight);
    scene.Text({"Liberation Mono Bold", 27, kSlate, 0, 0.7})
        .At(0, kCaptionY)
        .Fade(ShowFrom(0.35, {3.3, 3.55}))
        .Stagger("Letters", 3, "ObjectColorAlpha", Arrive({0.4, 1.6}, 0, 1));
}

void Tag(Scene& scene)
{
    constexpr double kY = 0.34, kWidth = 0.5, kHeight = 0.16, kTip = kHeight / std::numbers::sqrt2;
    constexpr Span popping{0, 0.35}, widening{0.15, 0.9}, narrowing{3.35, 3.75}, vanishing{3.7, 3.95};
    scene.Footage();
    const Element tag = scene.Group().At(0, kY).Zoom(Visit(popping, vanishing, 0, 1));
    scene.Panel(kCoral, &tag).Sized(0, kHeight).Grow("ScaleX", Visit(widening, narrowing, 0, kWidth));
    for (const double side : {-1, 1})
        scene.Panel(kCoral, &tag)
            .Sized(kTip / kAspect, kTip)
            .Turned(45)
            .Set({{"SmoothX", 0.02}})
            .During({0.01, vanishing.end})
            .Animate("PositionX", Visit(widening, narrowing, 0, side * kWidth / 2));
    Reveal(scene.Text({"Roboto Medium", 30, kWhite, 0, 0.5}).At(0, kY + 0.005), "Letters", 0.5, "ScaleX;ScaleY",
           Arrive({0.45, 1.3}, 0, 1, kSpring), {3.15, 3.4});
}

void Signature(Scene& scene)
{
    constexpr Span exit{3.3, 3.85};
    scene.Footage();
    DimLowerPart(scene, {0, 0.7}, {3.4, 4});
    scene.Panel(kAmber).At(0, -0.425).Sized(0, kHairline).Grow("ScaleX", Visit({0.2, 1.5}, exit, 0, 0.42));
    Reveal(scene.Text({"Noto Serif Italic", 38, kPaper, 0.6}).At(0, -0.305), "Letters", 0.6, "PositionX",
           Arrive({0.2, 1.6}, 0.02, 0), exit);
}

// Endings

void Credits(Scene& scene)
{
    // The text rises from just below the frame to just above it, passing the middle in the middle of the clip.
    constexpr double kReach = 0.56;
    scene.Footage();
    scene.Panel(kInk).Fade({{0, 0}, {1, 0.72}, {7, 0.72}, {8, 1}});
    // The roll moves a group around the text rather than the letters inside it, so the outline that the preview draws
    // around the text travels with them.
    const Element roll = scene.Group().Animate("PositionY", Arrive(scene.Whole(), -kReach, kReach, kSteady));
    scene.Text({"Roboto", 42, kWhite, 0, 0.86}, {}, &roll).Fade(Visit({0, 1}, {7, 8}, 0, 1, kGlide));
}

void TheEnd(Scene& scene)
{
    constexpr Span entrance{0.9, 2.3}, exit{4.2, 4.9};
    constexpr double kOrnamentY = -0.22, kDiamond = 0.016;
    scene.Footage();
    scene.Panel(kBlack).Fade({{0, 0}, {1.6, 0.62}, {3, 0.7, kSteady}, {4.4, 1}});
    scene.Panel(kAmber)
        .At(0, kOrnamentY)
        .Sized(kDiamond / kAspect, kDiamond)
        .Turned(45)
        .Fade(Visit(entrance, exit, 0, 1));
    for (const double side : {-1, 1}) {
        scene.Panel(kAmber)
            .At(0, kOrnamentY)
            .Sized(0, 0.003)
            .Grow("ScaleX", Arrive(entrance, 0, 0.12))
            .Animate("PositionX", Arrive(entrance, side * 0.02, side * 0.08))
            .Fade(Arrive(exit, 1, 0, kLeave));
    }
    scene.Text({"Noto Serif Display Italic", 60, kPaper, 0.4})
        .Fade(Visit({0.4, 1.9}, exit, 0, 1, kGlide))
        .Stagger("Layer", 0, "PositionZ", Arrive({0, 4}, -11, 0));
}

void Blinds(Scene& scene)
{
    constexpr int kSlats = 6;
    scene.Footage();
    for (int slat = 0; slat < kSlats; ++slat) {
        scene.Panel(kPaper)
            .At((slat + 0.5) / kSlats - 0.5, 0)
            .Sized(0, 1)
            .Grow("ScaleX", Arrive(Span{0.05, 0.75} + 0.09 * slat, 0, 1.02 / kSlats, kGlide));
    }
    scene.Panel(kCoral).At(0, -0.21).Sized(0, 0.012).Grow("ScaleX", Arrive({1.4, 2.3}, 0, 0.06));
    Reveal(scene.Text({"Roboto Light", 58, kInk}), "Words", 0.35, "PositionY", Arrive({1.05, 2.2}, -0.06, 0), {4.5, 5});
    scene.Panel(kBlack).During({4.2, 5}).Fade(Arrive({4.2, 5}, 0, 1, kGlide));
}

constexpr IconCrop kLowerPart{0, -0.16, 0.68};

constexpr Design kTitles[] = {
    // group, title, seconds, drop zones, description, the icon's time and crop
    {"Openers", "01M - Opening", 4, 1, Opening, 2},
    {"Openers", "02M - Cinema", 5, 1, Cinema, 2.5},
    {"Openers", "03M - Headline", 4, 1, Headline, 2},
    {"Openers", "04M - Frame", 5, 1, Frame, 2.5},
    {"Openers", "05M - Doors", 5, 1, Doors, 2.5},
    {"Openers", "06M - Ripple", 4, 1, Ripple, 2},
    {"Captions", "01M - Banner", 4, 1, Banner, 2, kLowerPart},
    {"Captions", "02M - Subtitle", 4, 1, Subtitle, 2, kLowerPart},
    {"Captions", "03M - Typewriter", 4, 1, Typewriter, 2, kLowerPart},
    {"Captions", "04M - Tag", 4, 1, Tag, 2, {0, 0.16, 0.68}},
    {"Captions", "05M - Signature", 4, 1, Signature, 2, kLowerPart},
    {"Endings", "01M - Credits", 8, 1, Credits, 3.6, {0, 0, 0.7}},
    {"Endings", "02M - The End", 5, 1, TheEnd, 2.5},
    {"Endings", "03M - Blinds", 5, 1, Blinds, 2.5},
};

} // namespace

std::span<const Design> Titles()
{
    return kTitles;
}

} // namespace Content
