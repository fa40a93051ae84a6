#include "scenes/Designs.h"

namespace Content {

namespace {

/// Between neighbouring pictures, as a share of the frame's height.
constexpr double kGutter = 0.014;

/// A picture with a white border, which throws a shadow.
Element Print(Scene& scene, int zone, const Element* parent = nullptr)
{
    return scene.Picture(zone, "PIP", parent)
        .Paint("Border", kWhite)
        .Set({{"BorderSize", 0.14},
              {"BorderSoftness", 0.03},
              {"ShadowOffset", 0.025},
              {"ShadowSoftness", 0.05},
              {"ShadowDirection", 300.0},
              {"ShadowOpacity", 0.4}});
}

// Split screens

/// The user drags and pinches the inset, so nothing else may move it.
void PictureInPicture(Scene& scene)
{
    scene.Picture(1);
    scene.Picture(2, "PIP")
        .Set({{"Flags", "fMoveable"}, {"BorderSize", 0.06}})
        .Paint("Border", kWhite)
        .At(0.28, 0.25)
        .Sized(0.36, 0.36);
}

/// Columns of full height, which slide in from above and below by turns.
void Columns(Scene& scene, int count)
{
    const double pitch = (1 + kGutter / kAspect) / count;
    scene.Panel(kInk);
    for (int column = 0; column < count; ++column) {
        scene.Picture(column + 1)
            .Cropped(pitch - kGutter / kAspect, 1)
            .At((column - (count - 1) / 2.0) * pitch, 0)
            .Animate("PositionY", Arrive(Span{0, 1.1} + 0.2 * column, column % 2 ? -1 : 1, 0));
    }
}

void SideBySide(Scene& scene)
{
    Columns(scene, 2);
}

void Triptych(Scene& scene)
{
    Columns(scene, 3);
}

void Quartet(Scene& scene)
{
    constexpr double kWidth = (1 - 3 * kGutter / kAspect) / 2, kHeight = (1 - 3 * kGutter) / 2;
    scene.Panel(kPaper);
    for (int tile = 0; tile < 4; ++tile) {
        const Span entrance = Span{0, 0.9} + 0.22 * tile;
        scene.Picture(tile + 1)
            .Cropped(kWidth, kHeight)
            .At((tile % 2 - 0.5) * (kWidth + kGutter / kAspect), (0.5 - (tile >= 2)) * (kHeight + kGutter))
            .Animate("ScaleX", Arrive(entrance, 0.7 * kWidth, kWidth))
            .Animate("ScaleY", Arrive(entrance, 0.7 * kHeight, kHeight))
            .Fade(Arrive(entrance, 0, 1));
    }
}

/// Draws back from the first picture until eight more stand around it.
void VideoWall(Scene& scene)
{
    constexpr std::pair<int, int> places[] = {{0, 0}, {-1, 1},  {0, 1},  {1, 1}, {-1, 0},
                                              {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    constexpr double kGap = 3 * kGutter;
    scene.Panel(kInk);
    const Element wall = scene.Group().Zoom(Arrive({0.5, 2.6}, 1, 1 / (3 + 2 * kGap / kAspect), kGlide));
    for (int zone = 1; const auto& [column, row] : places)
        scene.Picture(zone++, "Plane", &wall).At(column * (1 + kGap / kAspect), row * (1 + kGap));
}

// Albums

void PhotoStack(Scene& scene)
{
    struct Throw {
        double fromX, fromY, x, y, angle;
    };
    constexpr Throw throws[] = {
        {-1, -0.5, -0.1, 0.06, -6}, {1, 0.6, 0.12, 0.05, 5}, {-0.7, -1.1, -0.07, -0.07, 4}, {1, -0.7, 0.06, -0.03, -3}};

    scene.Panel(kSlate);
    const Element table = scene.Group().Zoom(Arrive(scene.Whole(), 1, 1.08, kSteady));
    for (int zone = 1; const Throw& print : throws) {
        const Span flight = Span{0, 1.1} + 1.7 * (zone - 1);
        Print(scene, zone++, &table)
            .Sized(0.58, 0.58)
            .During({flight.start, scene.Whole().end})
            .Animate("PositionX", Arrive(flight, print.fromX, print.x))
            .Animate("PositionY", Arrive(flight, print.fromY, print.y))
            .Animate("RotationZ", Arrive(flight, -4 * print.angle, print.angle));
    }
}

void PagePeel(Scene& scene)
{
    constexpr Ease kTurning{0.4, 0.1, 0.7, 0.8};
    scene.Picture(3);
    for (const int zone : {2, 1}) {
        const Span turn = Span{1.1, 2.9} + 3.7 * (zone - 1);
        // The shadow of the page, on the one beneath.
        scene.Panel(kBlack).During(turn).Fade(Arrive(turn, 0.7, 0, kSteady));
        scene.Picture(zone, "Peel")
            .During({0, turn.end})
            .Paint("BackColor", kPaper)
            .Set({{"Radius", 9.0}, {"Direction", 160.0}, {"CurlAmount", 250.0}})
            .Animate("Progress", Arrive(turn, 0, 1, kTurning));
    }
}

void Postcard(Scene& scene)
{
    constexpr Span settling{0.3, 1.6};
    scene.Panel(kPaper);
    Print(scene, 1)
        .Zoom(Arrive(settling, 1.02, 0.6, kGlide))
        .Animate("PositionY", Arrive(settling, 0, 0.095, kGlide))
        .Animate("RotationZ", Arrive(settling, 0, -2, kGlide));
    scene.Text({"Noto Serif Italic", 34, kSlate})
        .At(0, -0.355)
        .Fade(Arrive({1.2, 1.3}, 0, 1))
        .Stagger("Letters", 0.7, "ObjectColorAlpha", Arrive({1.2, 2.2}, 0, 1));
}

/// Walks along a row of pictures, and rests before each.
void Gallery(Scene& scene)
{
    constexpr int kCount = 4;
    constexpr double kPitch = 0.64;
    Curve walk;
    for (int step = 0; step + 1 < kCount; ++step) {
        const Span move = Span{1.2, 2.2} + 1.85 * step;
        walk.insert(walk.end(), {{move.start, -step * kPitch}, {move.end, -(step + 1) * kPitch}});
    }

    scene.Panel(kTeal);
    const Element row = scene.Group().Animate("PositionX", walk);
    for (int place = 0; place < kCount; ++place)
        scene.Picture(place + 1, "Plane", &row).At(place * kPitch, 0.1).Sized(0.6, 0.6);
    scene.Text({"Roboto Medium", 34, kPaper}).At(0, -0.33).Fade(Arrive({0.2, 1}, 0, 1, kGlide));
}

// Sequences

void Wipes(Scene& scene)
{
    constexpr const char* shapes[] = {"shRound", "shEdge", "shClock"};
    scene.Picture(1).During({0, 2.3});
    for (int zone = 2; const char* shape : shapes) {
        const Span wipe = Span{1.2, 2.2} + 2.0 * (zone - 2);
        scene.Picture(zone++, "Wipe")
            .During({wipe.start, std::min(wipe.end + 2.1, scene.Whole().end)})
            .Set({{"Shape", shape}, {"Softness", 0.02}})
            .Animate("Progress", Arrive(wipe, 0, 1, kGlide));
    }
}

/// The first picture breaks into tiles, which shrink away from the second.
void Mosaic(Scene& scene)
{
    constexpr Span breaking{1.6, 3.6};
    scene.Picture(2);
    scene.Picture(1, "VideoWall")
        .During({0, breaking.end})
        .Stagger("Cells", 0.6, "ScaleX;ScaleY", Arrive(breaking, 1, 0, kGlide))
        .Stagger("Cells", 0.6, "RotationZ", Arrive(breaking, 0, 25, kGlide));
}

/// One large picture and two small ones over a line of text.
void Story(Scene& scene)
{
    constexpr double kHeight = 0.72, kMiddle = 0.5 - kHeight / 2, kLarge = 0.64;
    constexpr double kSmallWidth = 1 - kLarge - kGutter / kAspect, kSmallHeight = (kHeight - kGutter) / 2;
    scene.Panel(kInk);
    scene.Picture(1)
        .Cropped(kLarge, kHeight)
        .At(0, kMiddle)
        .Animate("PositionX", Arrive({0, 1}, -0.5 - kLarge / 2, kLarge / 2 - 0.5));
    for (const int row : {0, 1}) {
        scene.Picture(2 + row)
            .Cropped(kSmallWidth, kSmallHeight)
            .At(0, kMiddle + (0.5 - row) * (kSmallHeight + kGutter))
            .Animate("PositionX", Arrive(Span{0.25, 1.25} + 0.2 * row, 0.5 + kSmallWidth / 2, 0.5 - kSmallWidth / 2));
    }
    scene.Panel(kAmber).At(0, 0.496 - kHeight).Sized(0, 0.008).Grow("ScaleX", Arrive({0.6, 1.8}, 0, 1));
    scene.Text({"Roboto Condensed Bold", 40})
        .At(0, -0.35)
        .Fade(Arrive({0.8, 1.6}, 0, 1, kGlide))
        .Stagger("Words", 0.3, "PositionY", Arrive({0.8, 1.9}, -0.04, 0));
}

constexpr Design kMontages[] = {
    // group, title, seconds, drop zones, description, the icon's time and crop
    {"Split Screens", "01M - Pip", 4, 2, PictureInPicture, 2, {0.218}},
    {"Split Screens", "02M - Side by Side", 5, 2, SideBySide, 2.5},
    {"Split Screens", "03M - Triptych", 5, 3, Triptych, 2.5},
    {"Split Screens", "04M - Quartet", 5, 4, Quartet, 2.5},
    {"Split Screens", "05M - Video Wall", 6, 9, VideoWall, 3},
    {"Albums", "01M - Photo Stack", 8, 4, PhotoStack, 5, {-0.17}},
    {"Albums", "02M - Page Peel", 8, 3, PagePeel, 2.05},
    {"Albums", "03M - Postcard", 5, 1, Postcard, 2.5, {-0.1}},
    {"Albums", "04M - Gallery", 8, 4, Gallery, 1.62},
    {"Sequences", "01M - Wipes", 8, 4, Wipes, 1.58},
    {"Sequences", "02M - Mosaic", 5, 2, Mosaic, 2.5},
    {"Sequences", "03M - Story", 5, 3, Story, 2.5, {0.04}},
};

} // namespace

std::span<const Design> Montages()
{
    return kMontages;
}

} // namespace Content
