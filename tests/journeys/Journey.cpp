#include "Journey.h"

#include "app/browser/ThumbnailImageView.h"
#include "app/globals/Texts.h"
#include "app/storyline/ClipView.h"
#include "base/Paths.h"
#include "model/library/IAssetLibrary.h"
#include "platform/ui/TableView.h"
#include "support/media/TestMedia.h"

using Support::Driver;

namespace {

/// Far more than it takes even under a sanitizer on a busy machine.
constexpr double kExportSeconds = 500;

} // namespace

Journey::Journey()
    : _app({.catalogues = true, .prepare = [](Support::Application& app) {
                const Support::TemporaryFolder& folder = app.mediaFolder();
                Support::MakeMovie(folder.Path("red.mp4"),
                                   {.seconds = 2, .colour = kRed, .numbered = false, .toneHertz = kRedHertz});
                Support::MakeMovie(folder.Path("green.mp4"),
                                   {.seconds = 2, .colour = kGreen, .numbered = false, .toneHertz = kGreenHertz});
                Support::MakePhoto(folder.Path("blue.jpg"), {.height = 90, .colour = kBlue, .marked = false});
                Support::MakeSong(folder.Path("song.m4a"), {.seconds = 6, .toneHertz = kSongHertz, .title = "Song"});
            }})
{
}

Support::Studio::Project Journey::project()
{
    return std::static_pointer_cast<TimelineModel::Timeline>(globals().getTimeline());
}

ClipHandle Journey::clip(long index)
{
    if (const ClipHandle found = project()->GetTrack(0)->GetClip(index))
        return found;
    throw std::runtime_error("There is no clip " + std::to_string(index) + " in\n" + Support::Describe(project()));
}

void Journey::choose(const QString& nameOrText)
{
    driver().tap(nameOrText);
    driver().settle();
}

void Journey::createProject(const QString& name)
{
    choose(localized("NEW PROJECT"));
    driver().key(Qt::Key_A, Qt::ControlModifier);
    driver().type(name);
    driver().key(Qt::Key_Return);
    driver().settle();
    driver().settle();
}

UI::View& Journey::browseTo(const QString& album, const std::string& name)
{
    choose(album);
    UI::TableView& list = *driver().all<UI::TableView>().back();
    const QRectF page = list.convertTo(list.bounds(), nullptr);
    for (int turns = 0; turns < 20; ++turns) {
        for (ThumbnailImageView* icon : driver().all<ThumbnailImageView>()) {
            const AssetHandle asset = icon->asset();
            if (asset && (asset->GetTitle() == name || asset->GetURL().ends_with("/" + name))
                && page.contains(Driver::Spot(*icon).position))
                return *icon;
        }
        if (UI::View* row = driver().find(QString::fromStdString(name)))
            return *row;
        driver().wheel(page.center(), -1);
        driver().settle();
    }
    throw std::runtime_error("The media browser shows no " + name);
}

UI::View& Journey::tile(long index)
{
    for (ClipView* view : driver().all<ClipView>()) {
        if (view->representation() == crSegment && view->getClip() == clip(index))
            return *view;
    }
    throw std::runtime_error("The storyboard shows no tile " + std::to_string(index));
}

void Journey::carry(const UI::View& from, Driver::Spot to)
{
    driver().pickUp(from);
    driver().move(to);
    driver().advance(0.1);
    driver().up();
    driver().settle();
}

void Journey::append(const QString& album, const std::string& name)
{
    // The clip that was placed last stands in the middle, so this is well behind it.
    carry(browseTo(album, name), Driver::Spot(driver().view("storyboard")).position + QPointF(250, 0));
}

std::string Journey::saveToCameraRoll(std::string_view quality)
{
    choose("exportButton");
    return saveFromSharePage(quality);
}

std::string Journey::saveFromSharePage(std::string_view quality)
{
    choose(localized("CAMERAROLL"));
    driver().tap(localized(quality));
    EXPECT_TRUE(driver().waitUntil([this] { return driver().find(localized("OK")); }, kExportSeconds));
    driver().settle();
    EXPECT_TRUE(driver().find(localized("SHARECOMPLETE")));
    choose(localized("OK"));

    const auto library = LibraryModel::GetAssetLibrary();
    EXPECT_TRUE(driver().waitUntil([&] {
        return library->GetAssetForGroupCount(LibraryModel::atVideo, "Album", "Camera Roll") == 1
               && !library->IsUpdating();
    }));
    const std::string cameraRoll = _app.mediaFolder().Path("Camera Roll");
    return cameraRoll + '/' + Base::ListFolder(cameraRoll).at(0);
}

QPointF Journey::inPreview(double x, double y)
{
    const UI::View& preview = driver().view("playerParentView");
    return Driver::Spot(preview, {x * preview.width(), y * preview.height()}).position;
}

bool Journey::previewComesToShow(Support::Pixel colour, double x, double y)
{
    return driver().waitUntil([&] {
        const QRgb shown = driver().screenshot().pixel(inPreview(x, y).toPoint());
        const Support::Pixel pixel{uint8_t(qRed(shown)), uint8_t(qGreen(shown)), uint8_t(qBlue(shown))};
        return bool(Support::IsNear(pixel, colour, kColourTolerance));
    });
}
