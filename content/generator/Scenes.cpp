#include "generator/Camera.h"
#include "generator/DropZones.h"
#include "generator/Parts.h"
#include "scenes/Designs.h"

namespace Content {

namespace {

constexpr QSize kIconSize(320, 180);
/// Icons are drawn larger and then reduced, which smooths slanted edges.
constexpr QSize kShotSize = kIconSize * 2;

std::string Write(const Design& design)
{
    Scene scene(design.duration);
    design.describe(scene);
    return scene.ToDocument();
}

std::vector<QImage> PaintSceneries()
{
    std::vector<QImage> sceneries;
    for (int zone = 1; zone <= 9; ++zone)
        sceneries.push_back(PaintScenery(zone, kShotSize));
    return sceneries;
}

void MakeScenes(const Bundle& bundle, const std::string& folder, std::span<const Design> designs)
{
    Camera camera(kShotSize, PaintSceneries());
    for (const Design& design : designs) {
        const std::string stem = "Content/" + folder + "/" + design.group + "/" + design.title;
        const std::string document = Write(design);
        bundle.WriteFile(stem + ".ixl", document);

        camera.Load(document, design.duration);
        const QImage still = camera.Shoot(design.iconMoment * design.duration);
        bundle.WriteImage(stem + ".png", still.scaled(kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

} // namespace

void MakeTitles(const Bundle& bundle)
{
    MakeScenes(bundle, "Titles", Titles());
}

void MakeMontages(const Bundle& bundle)
{
    MakeScenes(bundle, "IMG-Templates", Montages());
}

void MakePresets(const Bundle& bundle)
{
    MakeScenes(bundle, "Presets", Presets());
}

} // namespace Content
