#include "app/projects/ProjectDate.h"
#include "app/shell/ShellTest.h"
#include "base/Container.h"
#include "base/File.h"
#include "base/Paths.h"
#include "img/adapter/IMGLock.h"
#include "img/adapter/TitleScene.h"
#include "model/library/IAssetLibrary.h"
#include "model/library/ITitleScene.h"
#include "model/timeline/Timeline.h"
#include "platform/desktop/IdleTimer.h"
#include "platform/media/StillImage.h"
#include "platform/media/stills/DecodingBudget.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "render/composition/PhotoMovies.h"
#include "support/OpenFiles.h"
#include "support/img/SceneMaker.h"
#include "support/media/TestMedia.h"

#include <filesystem>
#include <future>

using namespace TimelineModel;
using testing::ElementsAre;

namespace {

class ProjectPageTest : public ShellTest {
protected:
    UI::TableView& list() { return driver().view<UI::TableView>("projectList"); }

    static std::vector<std::string> names()
    {
        std::vector<std::string> all;
        for (long index = 0; index < GetTimelineManager()->GetTimelineCount(); ++index)
            all.push_back(GetTimelineManager()->GetTimelineName(index));
        return all;
    }

    void enterName(const QString& name)
    {
        driver().key(Qt::Key_A, Qt::ControlModifier);
        driver().key(Qt::Key_Backspace);
        driver().type(name);
        driver().key(Qt::Key_Return);
        driver().settle();
    }

    /// The first tap selects, the second opens; a project left for the page is still selected.
    void openFirstProject()
    {
        for (int taps = 0; taps < 2 && !shows("editor"); ++taps) {
            driver().tap(*list().cellForRow({0, 0}));
            driver().settle();
        }
    }

    AV::Bitmap waitForIcon(long row)
    {
        const auto icon = [row] { return GetTimelineManager()->GetTimeline(row, true)->GetIconData(); };
        EXPECT_TRUE(driver().waitUntil([&] { return !icon().empty(); }, 60));
        return AV::DecodeImage(icon());
    }
};

TEST(FirstStartTest, TheProgressPageFollowsTheCataloguing)
{
    const auto addPhoto = [](auto& application) { Support::MakePhoto(application.mediaFolder().Path("photo.jpg")); };
    Support::Application app({.catalogues = true, .waitsForLibrary = false, .prepare = addPhoto});
    const auto library = LibraryModel::GetAssetLibrary();
    EXPECT_TRUE(Platform::IsIdleTimerDisabled());
    ASSERT_TRUE(Support::WaitUntil([&] { return !library->IsUpdating(); }));
    EXPECT_EQ(library->GetAssetCount(LibraryModel::atPhoto), 1);

    app.driver().advance(0.25);
    EXPECT_FALSE(app.driver().find("libraryProgress"));
    EXPECT_FALSE(Platform::IsIdleTimerDisabled());

    app.restart();
    EXPECT_FALSE(app.driver().find("libraryProgress"));
}

TEST_F(ProjectPageTest, ListsAtLeastTenRowsAndOpensOnASecondTap)
{
    EXPECT_EQ(list().numberOfRows(0), 10);
    for (const char* button : {"Rename", "Share", "Delete"})
        EXPECT_FALSE(isEnabled(button));

    for (char name = 'A'; name < 'A' + 12; ++name)
        studio().NewProject({name});
    app.restart();
    EXPECT_EQ(list().numberOfRows(0), 13);

    tap("B");
    EXPECT_TRUE(isEnabled("Rename"));
    driver().doubleTap(driver().view("B"));
    driver().settle();
    EXPECT_TRUE(shows("editor"));
    EXPECT_EQ(globals().getTimeline()->GetName(), "B");
}

TEST_F(ProjectPageTest, TwoFingersOpenAProjectButNotAnEmptyRow)
{
    studio().NewProject("Alps");
    studio().NewProject("Beach");
    app.restart();
    const auto twoFingers = [this](int row) {
        const QPointF middle = Support::Driver::Spot(*list().cellForRow({0, row})).position;
        driver().touch({{0, middle}, {1, middle + QPointF(30, 0)}});
        driver().touch({});
        driver().settle();
    };

    twoFingers(4);
    EXPECT_TRUE(shows("projectPage"));
    EXPECT_FALSE(shows(localized("CREATE NEW PROJECT")));
    EXPECT_FALSE(list().selectedRow());
    tap("Alps");
    EXPECT_TRUE(isEnabled("Rename"));

    twoFingers(1);
    EXPECT_TRUE(shows("editor"));
    EXPECT_EQ(globals().getTimeline()->GetName(), "Beach");
}

TEST_F(ProjectPageTest, CreatesOneProjectForEachDialog)
{
    for (int count = 0; count < 2; ++count) {
        tap("New");
        driver().doubleTap(driver().view("OK"));
        driver().settle();
        EXPECT_TRUE(parseProjectDate(globals().getTimeline()->GetProjectDate()).isValid());
        tap("projectsButton");
    }
    EXPECT_EQ(list().selectedRow()->row, 1);

    driver().tap(*list().cellForRow({0, 3}));
    driver().settle();
    driver().type("Never");
    tap("Cancel");

    tap("New");
    enterName("../x");
    tap("OK");
    enterName("Trip");
    EXPECT_TRUE(shows("editor"));
    EXPECT_THAT(names(), ElementsAre("My Project", "My Project 1", "Trip"));
}

TEST_F(ProjectPageTest, SaysWhenAProjectCannotBeCreated)
{
    // A file where the projects' folder should be.
    const std::filesystem::path documents = Base::Container::Documents();
    std::filesystem::rename(documents, documents.string() + ".kept");
    ASSERT_TRUE(Base::WriteFileAtomically(documents, "x"));

    tap("New");
    enterName("Trip");
    EXPECT_TRUE(shows(localized("ERROR")));
    EXPECT_TRUE(shows("projectPage"));
    EXPECT_FALSE(shows("editor"));
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(isEnabled("New"));

    std::filesystem::remove(documents);
    std::filesystem::rename(documents.string() + ".kept", documents);
}

TEST_F(ProjectPageTest, RenamesAndDeletes)
{
    studio().NewProject("Beach");
    const auto project = studio().NewProject("Alps");
    studio().Render(project, studio().Append(project, studio().AddPhoto("photo.jpg")));
    app.restart();

    driver().longPress(driver().view("Alps"));
    driver().settle();
    for (const auto& [name, button] : {std::pair{"../x", "OK"}, {"Beach", "OK"}, {"", "Cancel"}}) {
        enterName(name);
        EXPECT_EQ(driver().all<UI::Alert>().size(), 1u) << name;
        tap(button);
    }
    EXPECT_THAT(names(), ElementsAre("Alps", "Beach"));

    enterName("Coast");
    EXPECT_THAT(names(), ElementsAre("Beach", "Coast"));
    EXPECT_EQ(list().selectedRow()->row, 1);
    EXPECT_TRUE(Base::IsFolder(*Base::RenderFolderOfProject("Coast")));

    tap("Delete");
    tap("Yes");
    EXPECT_THAT(names(), ElementsAre("Beach"));
    EXPECT_FALSE(Base::IsFolder(*Base::RenderFolderOfProject("Coast")));
    EXPECT_FALSE(isEnabled("Delete"));
}

TEST_F(ProjectPageTest, TheSharePageGoesBackToThePageThatOpenedIt)
{
    studio().Append(studio().NewProject("Alps"), app.addLibraryVideo("clip.mov", 2));
    app.restart();

    tap("Alps");
    tap("Share");
    ASSERT_TRUE(shows("sharePage"));
    EXPECT_EQ(globals().getTimeline()->GetName(), "Alps");
    tap("returnButton");
    EXPECT_TRUE(shows("projectPage"));
    EXPECT_FALSE(shows("sharePage"));

    tap("Alps");
    EXPECT_TRUE(shows("editor"));
    tap("exportButton");
    ASSERT_TRUE(shows("sharePage"));
    driver().rotate();
    tap("returnButton");
    EXPECT_TRUE(shows("editor"));
    EXPECT_FALSE(shows("projectPage"));
    EXPECT_EQ(app.editor().view()->frame(), QRectF(0, 0, 768, 1004));
}

/// A photo's movie that is still being written when the project is opened again.
TEST_F(ProjectPageTest, AProjectOpenedAgainKnowsThePhotoMoviesOfTheLastOpening)
{
    Support::Studio::Append(studio().NewProject("Photos"), studio().AddPhoto("photo.jpg"), 1200);
    app.restart();
    openFirstProject();
    // What the preview asks for before it plays.
    RenderModel::RenderPhotosToVideo(globals().getTimeline(), [] {});
    tap("projectsButton");
    openFirstProject();
    ASSERT_TRUE(shows("editor"));

    RenderModel::WaitForPhotoMovies();
    const auto project = std::static_pointer_cast<Timeline>(globals().getTimeline());
    EXPECT_EQ(Support::Describe(Support::Studio::Reopen(project)), Support::Describe(project));
}

/// A large photo's movie takes a minute; the project list does not wait for it, and the movie is made again.
TEST_F(ProjectPageTest, OpeningAProjectAgainDoesNotWaitForThePhotoMovieUnderWay)
{
    Support::Studio::Append(studio().NewProject("Photos"), studio().AddPhoto("photo.jpg"), 1200);
    app.restart();
    openFirstProject();
    // The memory that photos may take is held, so that the movie's reader waits for its share with the file open.
    std::optional held = AV::DecodingBudget::ForPhotos().Reserve(AV::DecodingBudget::ForPhotos().Total());
    RenderModel::RenderPhotosToVideo(globals().getTimeline(), [] {});
    ASSERT_TRUE(driver().waitUntil([&] { return Support::IsOpenHere(studio().Files().Path("photo.jpg")); }));

    // Waiting for the reader here would never end.
    tap("projectsButton");
    openFirstProject();
    ASSERT_TRUE(shows("editor"));
    held.reset();
    bool isMade = false;
    RenderModel::RenderPhotosToVideo(globals().getTimeline(), [&] { isMade = true; });
    ASSERT_TRUE(driver().waitUntil([&] { return isMade; }));
    const auto project = std::static_pointer_cast<Timeline>(globals().getTimeline());
    EXPECT_TRUE(project->GetTrack(0)->GetClip(0)->GetMedia(0)->IsRendered());
    EXPECT_EQ(Support::Describe(Support::Studio::Reopen(project)), Support::Describe(project));
}

// As after a "No" to the question whether to update the library: the file is there, but not in the catalogue.
TEST_F(ProjectPageTest, TheEditedProjectShowsWhatTheUpdatedLibraryHolds)
{
    const auto project = studio().NewProject("Film");
    studio().Append(project, app.addLibraryVideo("kept.mov", 2));
    const AssetHandle back = app.addLibraryVideo("back.mov", 3);
    studio().Append(project, back);
    LibraryModel::GetAssetLibrary()->RemoveAsset(back);
    app.restart();
    const auto clipCount = [] { return globals().getTimeline()->GetTrack(0)->GetClipCount(); };

    tap("Film");
    tap("Film");
    ASSERT_TRUE(shows("editor"));
    EXPECT_TRUE(shows(localized("CLIP_UNLISTED")));
    EXPECT_EQ(clipCount(), 1);
    tap(localized("OK"));

    globals().setCurrentTime(Ticks(600), nullptr);
    const std::string kept = primaryTrack()->GetClip(0)->GetAssetURL();
    globals().setSelectedClip(primaryTrack()->GetClip(0), 0, nullptr);
    EXPECT_TRUE(globals().checkAndUpdateFromDevice(nullptr, true, true));
    ASSERT_TRUE(driver().waitUntil([&] { return clipCount() == 2; }));
    driver().settle();
    EXPECT_TRUE(shows("editor"));
    ASSERT_TRUE(globals().getSelectedClip()) << "the clip that is still there stays selected";
    EXPECT_EQ(globals().getSelectedClip(), primaryTrack()->GetClip(0));
    EXPECT_EQ(globals().getSelectedClip()->GetAssetURL(), kept);
    EXPECT_FALSE(shows(localized("OK"))) << "nothing is left out";
    EXPECT_EQ(globals().getCurrentTime().value, 600);
    EXPECT_EQ(globals().getTimeline()->GetTimelineDuration().value, 3000);

    tap("projectsButton");
    EXPECT_TRUE(shows("5.00"));
}

TEST_F(ProjectPageTest, AnAlertWaitsUntilTheLibraryIsBuilt)
{
    Support::MakePhoto(app.mediaFolder().Path("new.jpg"));
    EXPECT_TRUE(globals().checkAndUpdateFromDevice(nullptr, true, true));
    UI::Alert::show(localized("SHARECOMPLETE"), localized("CAMERAROLLCOMPLETE"), {localized("OK")});
    driver().advance(0.1);
    EXPECT_FALSE(shows(localized("SHARECOMPLETE")));
    ASSERT_TRUE(driver().waitUntil([&] { return shows(localized("SHARECOMPLETE")); }));
    EXPECT_FALSE(shows("libraryProgress"));
    EXPECT_EQ(LibraryModel::GetAssetLibrary()->GetAssetCount(LibraryModel::atPhoto), 1);
}

// Settings, then Rebuild Library, and a minimise a moment later: the catalogue stays as it was, and the return begins
// the rebuild again.
TEST_F(ProjectPageTest, ARebuildThatAMinimiseStopsBeginsAgainOnTheReturn)
{
    Support::MakePhoto(app.mediaFolder().Path("new.jpg"));
    const auto library = LibraryModel::GetAssetLibrary();
    const long assets = library->GetAssetCount(LibraryModel::atAll);
    // The rebuild waits in the shipped content until the window is minimised.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> isHeld = false;
    LibraryModel::InstallTitleSceneFactory([&isHeld, released] {
        isHeld = true;
        released.wait();
        return IMGAdapter::CreateTitleScene();
    });

    globals().projectManager()->rebuildLibrary();
    ASSERT_TRUE(Support::WaitUntil([&] { return isHeld.load(); }));
    app.window().showMinimized();
    release.set_value();
    EXPECT_FALSE(library->IsUpdating());
    EXPECT_EQ(library->GetAssetCount(LibraryModel::atAll), assets);
    EXPECT_EQ(library->GetAssetCount(LibraryModel::atPhoto), 0);
    driver().advance(0.25);
    EXPECT_FALSE(shows("libraryProgress"));

    app.window().showNormal();
    ASSERT_TRUE(driver().waitUntil([&] { return shows("libraryProgress"); }));
    ASSERT_TRUE(driver().waitUntil([&] { return !library->IsUpdating() && !shows("libraryProgress"); }));
    EXPECT_EQ(library->GetAssetCount(LibraryModel::atPhoto), 1);
    EXPECT_FALSE(library->WasFullUpdateStopped());
}

// The user said "Yes" to the question whether to update the library, after a new photo came.
TEST_F(ProjectPageTest, AnUpdateThatLeavesTheProjectAsItWasKeepsItsUndoAndSelection)
{
    const auto project = studio().NewProject("Film");
    studio().Append(project, app.addLibraryVideo("one.mov", 2));
    studio().Append(project, app.addLibraryVideo("two.mov", 3));
    app.openEditor(project);
    const TimelineHandle open = globals().getTimeline();
    const std::string before = Support::Describe(project);
    open->BeginTransaction("", {}, nullptr);
    open->GetTrack(0)->TrimClip(open->GetTrack(0)->GetClip(1), tpTail, tdEarlier, Ticks(600));
    open->CommitTransaction({}, nullptr);
    const std::string after = Support::Describe(project);
    const ClipHandle selected = open->GetTrack(0)->GetClip(1);
    globals().setSelectedClip(selected, 1, nullptr);

    Support::MakePhoto(app.mediaFolder().Path("new.jpg"));
    EXPECT_TRUE(globals().checkAndUpdateFromDevice(nullptr, true, true));
    ASSERT_TRUE(driver().waitUntil([&] {
        return LibraryModel::GetAssetLibrary()->GetAssetCount(LibraryModel::atPhoto) == 1 && !shows("libraryProgress");
    }));
    driver().advance(0.5);
    EXPECT_TRUE(shows("editor"));
    EXPECT_EQ(globals().getTimeline(), open);
    EXPECT_EQ(globals().getSelectedClip(), selected);

    Time time;
    ClipHandle clip;
    ASSERT_TRUE(open->UndoTransaction(time, clip));
    EXPECT_EQ(Support::Describe(project), before);
    ASSERT_TRUE(open->RedoTransaction(time, clip));
    EXPECT_EQ(Support::Describe(project), after);
}

TEST_F(ProjectPageTest, SaysWhenAProjectCannotBeOpened)
{
    const std::string path = studio().NewProject("Broken")->GetPath();
    ASSERT_TRUE(Base::WriteFileAtomically(path, std::string(4096, 'x')));
    app.restart();

    tap("Broken");
    tap("Broken");
    EXPECT_TRUE(shows(localized("ERROR")));
    EXPECT_TRUE(shows("projectPage"));
}

TEST_F(ProjectPageTest, MakesAndKeepsIcons)
{
    studio().NewProject("Empty");
    const auto trimmed = studio().NewProject("Trimmed");
    studio().Append(trimmed, app.addLibraryVideo("clip.mov", 3), 600, 900);
    app.restart();

    EXPECT_EQ(waitForIcon(0).GetSize(), (AV::PixelSize{200, 112}));
    EXPECT_EQ(Support::FrameNumber(Support::ToPicture(waitForIcon(1))), 45);
}

TEST_F(ProjectPageTest, ATitleBehindAMissingClipGivesItsMiddleFrame)
{
    const std::string scene = [] {
        const IMGAdapter::IMGLock lock;
        Support::SceneMaker maker;
        maker.AddDropZone("Plane");
        return maker.ToText();
    }();
    const auto project = studio().NewProject();
    studio().Append(project, studio().AddVideo("gone.mov", 3));
    const auto title = studio().Append(project, studio().AddTemplate(LibraryModel::atTitle, "Title", scene, 1));
    title->GetMedia(1)->SetAsset(app.addLibraryVideo("inside.mov", 4));
    title->GetMedia(1)->UpdateArchive();
    PI_Paths_RemoveFile(studio().Files().Path("gone.mov"));
    app.restart();

    const AV::Bitmap icon = waitForIcon(0);
    ASSERT_EQ(icon.GetSize(), (AV::PixelSize{200, 112}));
    EXPECT_EQ(Support::FrameNumber(Support::ToPicture(icon)), 60);
}

TEST_F(ProjectPageTest, SettingsOutlastTheRun)
{
    tap("Settings");
    auto& slider = driver().view<UI::Slider>("photoSlider");
    EXPECT_DOUBLE_EQ(slider.value(), 7.0 / 19);
    EXPECT_EQ(std::pair(globals().defaultTitleDuration(), globals().defaultTransitionDuration()), std::pair(4.0, 1.0));
    driver().tap(slider);
    tap("autoSwitch");

    // With the panel still open.
    app.restart();
    EXPECT_EQ(globals().defaultPhotoDuration(), 6.0);
    EXPECT_TRUE(globals().automaticTransitions());
}

TEST(ProjectDateTest, IsStoredInEnglishAndReadBack)
{
    const QDateTime date({2029, 3, 7}, {14, 5, 9}, Qt::OffsetFromUTC, -5 * 3600 - 1800);
    EXPECT_EQ(formatProjectDate(date), "Wednesday, March 7, 2029 2:05:09 PM GMT-05:30");
    EXPECT_EQ(parseProjectDate(formatProjectDate(date)), date);
    EXPECT_EQ(displayProjectDate("Wednesday, March 7, 2029 2:05:09 PM Eastern Standard Time"), "Mar 7, 2029 2:05 PM");
    EXPECT_EQ(displayProjectDate("yesterday"), "");
}

/// Also leaves a screenshot of each page in the build folder.
TEST(PagesTest, EachOpensAndClosesInEveryLayout)
{
    for (const QString layout : {"landscape", "portrait", "phone"}) {
        Support::Application app(
            {.device = layout == "phone" ? UI::Window::Device::Phone : UI::Window::Device::Tablet});
        const auto project = app.studio().NewProject("Summer by the Sea");
        project->SetProjectDate(formatProjectDate(QDateTime::currentDateTime()));
        app.studio().Append(project, app.addLibraryVideo("clip.mov", 2));
        app.studio().NewProject("Birthday");
        app.restart();
        Support::Driver& driver = app.driver();
        if (layout == "portrait")
            driver.rotate();

        const std::pair<const char*, const char*> tour[] = {
            {"Summer by the Sea", "projects"},
            {"New", "new"},
            {"Cancel", nullptr},
            {"Help", "help"},
            {"Done", nullptr},
            {"Settings", "settings"},
            {"Credits", "credits"},
            {"Done", nullptr},
            {"Summer by the Sea", "editor"},
        };
        for (const auto& [button, page] : tour) {
            driver.tap(button);
            driver.settle();
            if (page)
                driver.saveScreenshot(QString("shell-%1-%2").arg(layout, page));
        }
        EXPECT_TRUE(driver.find("editor"));

        globals().showProjects(true);
        driver.settle();
        driver.tap("Settings");
        driver.settle();
        driver.view<UI::Button>("Rebuild Library").press();
        driver.advance(0.24);
        EXPECT_TRUE(driver.find("libraryProgress"));
        driver.saveScreenshot(QString("shell-%1-progress").arg(layout));
    }
}

} // namespace
