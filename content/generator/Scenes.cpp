#include "generator/Camera.h"
#include "generator/DropZones.h"
#include "generator/Parts.h"
#include "scenes/Designs.h"

namespace Content {

namespace {

constexpr QSize kIconSize(180, 180);
/// Icons are drawn larger and then reduced, which smooths slanted edges.
constexpr QSize kShotSize(640, 360);

QImage CutIcon(const QImage& still, const IconCrop& crop)
{
    QRectF square(0, 0, crop.side * still.height(), crop.side * still.height());
    square.moveCenter({(0.5 + crop.x) * still.width(), (0.5 - crop.y) * still.height()});
    return still.copy(square.toRect()).scaled(kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void MakeScenes(const Bundle& bundle, const std::string& folder, std::span<const Design> designs)
{
    Camera camera(kShotSize, PaintSceneries(kShotSize));
    for (const Design& design : designs) {
        const std::string stem = "Content/" + folder + "/" + design.group + "/" + design.title;
        const std::string document = design.ToDocument();
        bundle.WriteFile(stem + ".ixl", document);

        // Each scene starts with another scenery, which helps to tell the icons apart.
        camera.Load(document, design.duration, size_t(&design - designs.data()));
        bundle.WriteImage(stem + ".png", CutIcon(camera.Shoot(design.iconTime), design.iconCrop));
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
