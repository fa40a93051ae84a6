#include "base/Paths.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "support/FullDisk.h"
#include "support/app/Holiday.h"
#include "support/media/TestMedia.h"

#include <gmock/gmock.h>

#include <filesystem>

using LibraryModel::GetAssetLibrary;
using Support::Studio;
using TimelineModel::kTicksPerSecond;

namespace {

/// The editor is open on a second each of two videos when something happens to its files.
class DamageTest : public testing::Test {
protected:
    DamageTest()
    {
        for (const char* name : {"beach.mp4", "upright.mov"})
            Studio::Append(_project, Support::LibraryAsset(_app, name), kTicksPerSecond, kTicksPerSecond);
        _app.openEditor(_project);
    }

    Support::Driver& driver() { return _app.driver(); }
    std::string source() const { return _app.mediaFolder().Path("beach.mp4"); }
    static std::string movie() { return PI_Paths_BuildDocPath("Trip.mov"); }

    void tap(const QString& nameOrText)
    {
        driver().tap(nameOrText);
        driver().settle();
    }

    /// Shares to the camera roll, and tells whether the alert at the end reports success.
    bool share()
    {
        for (const QString& control : {QString("exportButton"), localized("CAMERAROLL"), localized("MEDIUM")})
            tap(control);
        EXPECT_TRUE(driver().waitUntil([&] { return driver().find(localized("OK")); }, 300));
        driver().settle();
        return driver().find(localized("SHARECOMPLETE"));
    }

    void expectBothClipsAfterRestart()
    {
        _app.restart();
        const TimelineHandle project = _app.studio().Registry().GetTimeline(0, false);
        ASSERT_TRUE(project);
        _app.openEditor(project);
        EXPECT_EQ(project->GetTrack(0)->GetClipCount(), 2);
        EXPECT_EQ(project->GetTimelineDuration().value, 2 * kTicksPerSecond);
    }

    Support::Application _app{Support::HolidayLaunch()};
    Studio::Project _project = _app.studio().NewProject();
};

enum class Fate { Deleted, Garbled, Shortened };

class LostSourceTest : public DamageTest, public testing::WithParamInterface<Fate> {};

TEST_P(LostSourceTest, CostsOnlyItsOwnPictures)
{
    if (GetParam() == Fate::Garbled)
        _app.mediaFolder().Write("beach.mp4", std::string(5000, 'x'));
    else if (GetParam() == Fate::Shortened)
        Support::MakeMovie(source(), {.seconds = 0.2, .width = 64, .height = 64, .sound = Support::Sound::None});
    else
        ASSERT_TRUE(PI_Paths_RemoveFile(source()));

    // A whole movie, or a message and none.
    if (share())
        EXPECT_EQ(Support::DecodeFrames(movie()).size(), 60u);
    else
        EXPECT_FALSE(PI_Paths_FileExists(movie()));
    expectBothClipsAfterRestart();
}

INSTANTIATE_TEST_SUITE_P(, LostSourceTest, testing::Values(Fate::Deleted, Fate::Garbled, Fate::Shortened));

TEST_F(DamageTest, AFullDiskFailsTheExportAndTheProgramStillStarts)
{
    {
        const Support::FullDisk fullDisk(4096);
        EXPECT_FALSE(share());
        EXPECT_FALSE(PI_Paths_FileExists(movie()));
        _app.restart();
        EXPECT_TRUE(driver().find("Trip"));
    }
    expectBothClipsAfterRestart();
}

TEST(DamagedContainerTest, OnlyTheDamagedProjectIsLost)
{
    const Support::TemporaryFolder folder;
    const Support::Launch launch = Support::LaunchOn(folder.Path("home"), folder.Path("media"));
    const std::string video = folder.Path("media/beach.mp4");
    Support::MakeMovie(video);
    std::string damaged, whole;
    {
        Support::Application app(launch);
        const Studio::Project projects[] = {app.studio().NewProject("Alps"), app.studio().NewProject("Beach")};
        for (const auto& project : projects)
            Studio::Append(project, GetAssetLibrary()->GetAssetForURL(Platform::LibraryURLForPath(video)));
        damaged = projects[0]->GetPath();
        whole = Support::Describe(projects[1]);
    }
    for (const std::string& path : {damaged, folder.Path("home/Library/asset_library9.db")})
        std::filesystem::resize_file(path, 5000);

    Support::Application app(launch);
    const auto open = [&](const char* name) {
        app.driver().doubleTap(app.driver().view(name));
        app.driver().settle();
    };
    open("Alps");
    ASSERT_TRUE(app.driver().find(localized("ERROR")));
    app.driver().tap(localized("OK"));
    app.driver().settle();

    open("Beach");
    EXPECT_EQ(Support::Describe(std::static_pointer_cast<TimelineModel::Timeline>(globals().getTimeline())), whole);
}

} // namespace
