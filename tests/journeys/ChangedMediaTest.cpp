// Files leave the media folder and come back between two runs, and the user lets the library be updated with the
// project open: the editor shows at once what the project holds then, and each window comes by itself.

#include "Journey.h"

#include "app/globals/Texts.h"
#include "app/storyline/ClipView.h"
#include "model/library/IAssetLibrary.h"
#include "support/media/TestMedia.h"

#include <filesystem>

namespace {

class ChangedMedia : public Journey {
protected:
    static long clipCount() { return project()->GetTrack(0)->GetClipCount(); }
    bool shows(const char* text) { return driver().find(localized(text)) != nullptr; }

    /// The red video, the blue photo and the green video.
    void makeFilm()
    {
        createProject("Film");
        append("VIDEO_ALBUM", "red.mp4");
        append("PHOTO_ALBUM", "blue.jpg");
        append("VIDEO_ALBUM", "green.mp4");
        ASSERT_EQ(clipCount(), 3);
    }
    void selectAndPlayFromStart(long index)
    {
        driver().tap(tile(index));
        driver().settle();
        globals().setCurrentTime(TimelineModel::Ticks(0), nullptr);
        choose("playbutton");
        ASSERT_TRUE(driver().waitUntil([] { return globals().isPlaying(); }));
    }
    /// As when the program becomes active again, and the user lets the library be updated.
    void updateLibrary()
    {
        globals().checkAndUpdateFromDevice(nullptr, true, false);
        ASSERT_TRUE(driver().waitUntil([&] { return shows("MEDIACHANGED"); }));
        choose(localized("YES"));
    }
};

TEST_F(ChangedMedia, TheOpenProjectFollowsTheUpdatedLibrary)
{
    createProject("Film");
    append("VIDEO_ALBUM", "red.mp4");
    append("VIDEO_ALBUM", "green.mp4");
    ASSERT_EQ(clipCount(), 2);
    choose("projectsButton");
    const Support::TemporaryFolder elsewhere;
    std::filesystem::rename(app().mediaFolder().Path("green.mp4"), elsewhere.Path("green.mp4"));
    app().restart();

    // The library still holds the video whose file is gone.
    choose("Film");
    choose("Film");
    ASSERT_TRUE(driver().waitUntil([&] { return shows("MEDIACHANGED"); }));
    EXPECT_EQ(clipCount(), 2);
    choose(localized("YES"));
    ASSERT_TRUE(driver().waitUntil([&] { return shows("CLIP_AWAY"); }));
    EXPECT_EQ(clipCount(), 1);
    choose(localized("OK"));
    choose("projectsButton");
    EXPECT_TRUE(driver().find("2.00"));

    // The file is back, but not yet in the library.
    std::filesystem::rename(elsewhere.Path("green.mp4"), app().mediaFolder().Path("green.mp4"));
    app().restart();
    choose("Film");
    choose("Film");
    ASSERT_TRUE(shows("CLIP_UNLISTED"));
    driver().advance(5);
    EXPECT_FALSE(shows("MEDIACHANGED")) << "one window at a time";
    choose(localized("OK"));
    ASSERT_TRUE(driver().waitUntil([&] { return shows("MEDIACHANGED"); }));
    choose(localized("YES"));
    ASSERT_TRUE(driver().waitUntil([&] { return clipCount() == 2; }));
    driver().settle();
    EXPECT_FALSE(shows("OK")) << "no clip is left out";
    choose("projectsButton");
    EXPECT_TRUE(driver().find("4.00"));
}

// A video of the project leaves while it plays: the project is read anew, and the rest of it stays as it was.
TEST_F(ChangedMedia, PlaybackAndSelectionGoOnWhenAClipLeaves)
{
    makeFilm();
    selectAndPlayFromStart(1);
    const std::string selected = globals().getSelectedClip()->GetAssetURL();

    const Support::TemporaryFolder elsewhere;
    std::filesystem::rename(app().mediaFolder().Path("green.mp4"), elsewhere.Path("green.mp4"));
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return shows("CLIP_AWAY"); }));
    EXPECT_EQ(clipCount(), 2);
    const int64_t time = globals().getCurrentTime().value;
    EXPECT_GT(time, 0) << "from where it was";
    EXPECT_TRUE(driver().waitUntil([&] { return globals().getCurrentTime().value > time; }, 5)) << "playback goes on";
    ASSERT_TRUE(globals().getSelectedClip());
    EXPECT_EQ(globals().getSelectedClip()->GetAssetURL(), selected);
    EXPECT_TRUE(globals().getSelectedClip() == clip(1));
    EXPECT_TRUE(globals().isPlaying());
    driver().saveScreenshot("changed-media-read-anew");
    choose(localized("OK"));
    std::filesystem::rename(elsewhere.Path("green.mp4"), app().mediaFolder().Path("green.mp4"));
}

// A video of the project is moved into another album and back, with the project open: it leaves its place, and comes
// back with the update that finds it there again.
TEST_F(ChangedMedia, AClipWhoseFileMovesReturnsWithItByItself)
{
    makeFilm();
    const std::string away = app().mediaFolder().Path("Moved/green.mp4");
    std::filesystem::create_directory(app().mediaFolder().Path("Moved"));
    std::filesystem::rename(app().mediaFolder().Path("green.mp4"), away);
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return shows("CLIP_AWAY"); }));
    EXPECT_EQ(clipCount(), 2);
    choose(localized("OK"));

    std::filesystem::rename(away, app().mediaFolder().Path("green.mp4"));
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return clipCount() == 3 && !shows("PROGRESS_TITLE"); }));
    EXPECT_TRUE(clip(2)->GetAssetURL().ends_with("green.mp4"));
    driver().settle();
    EXPECT_FALSE(shows("OK")) << "no clip is left out";
}

// A video of the project leaves: the project is read anew, and its steps stay with it. What they do is what an opening
// of the file shows, and a step taken back while its video is away stays taken back when the video returns.
TEST_F(ChangedMedia, UndoAndRedoOutliveAnUpdateThatReadsTheProjectAnew)
{
    makeFilm();
    const Support::TemporaryFolder elsewhere;
    std::filesystem::rename(app().mediaFolder().Path("red.mp4"), elsewhere.Path("red.mp4"));
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return shows("CLIP_AWAY"); }));
    choose(localized("OK"));
    ASSERT_EQ(clipCount(), 2);
    const auto inFile = [] { return Support::Describe(Support::Studio::Reopen(project())); };

    choose("undoButton");
    ASSERT_EQ(clipCount(), 1) << "the green video, added last, is taken back";
    EXPECT_EQ(inFile(), Support::Describe(project()));
    driver().settle();
    driver().saveScreenshot("changed-media-undone");
    choose("redoButton");
    ASSERT_EQ(clipCount(), 2);
    EXPECT_TRUE(clip(1)->GetAssetURL().ends_with("green.mp4"));
    EXPECT_EQ(inFile(), Support::Describe(project()));

    for (int step = 0; step < 3; ++step)
        choose("undoButton");
    EXPECT_EQ(clipCount(), 0);
    EXPECT_EQ(inFile(), Support::Describe(project()));
    std::filesystem::rename(elsewhere.Path("red.mp4"), app().mediaFolder().Path("red.mp4"));
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return !shows("PROGRESS_TITLE"); }));
    driver().settle();
    EXPECT_EQ(clipCount(), 0) << "the red video, whose adding was taken back, stays out";

    for (int step = 0; step < 3; ++step)
        choose("redoButton");
    ASSERT_EQ(clipCount(), 3);
    EXPECT_TRUE(clip(0)->GetAssetURL().ends_with("red.mp4"));
    EXPECT_EQ(inFile(), Support::Describe(project()));
}

// The user lets the library be updated while the share page is up: the film is made of the project as the update left
// it, and the editor shows that once it is back. The steps made before give, undone and done again, what an opening of
// the file gives at that point.
TEST_F(ChangedMedia, AnUpdateAnsweredOnTheSharePageIsTakenUpByTheFilmAndTheEditor)
{
    makeFilm();
    const Support::TemporaryFolder elsewhere;
    const auto leaves = [&](const char* name) {
        std::filesystem::rename(app().mediaFolder().Path(name), elsewhere.Path(name));
    };
    const auto inFile = [] { return Support::Describe(Support::Studio::Reopen(project())); };
    leaves("green.mp4");
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return shows("CLIP_AWAY"); }));
    choose(localized("OK"));
    append("PHOTO_ALBUM", "blue.jpg");
    ASSERT_EQ(clipCount(), 3);

    choose("exportButton");
    leaves("red.mp4");
    updateLibrary();
    // The notice tells of both videos.
    ASSERT_TRUE(driver().waitUntil([&] { return !shows("PROGRESS_TITLE") && driver().find(localized("OK")); }));
    choose(localized("OK"));
    EXPECT_EQ(clipCount(), 2) << "the red video is away";
    const std::string movie = saveFromSharePage("MEDIUM");
    EXPECT_NEAR(std::stod(Support::ProbeEntries(movie, "format=duration")),
                double(project()->GetTimelineDuration().value) / TimelineModel::kTicksPerSecond, 0.1);
    const Support::Picture frame = Support::DecodeFrames(movie, 320, 180).at(15);
    EXPECT_TRUE(Support::IsNear(frame.At(160, 90), kBlue, kColourTolerance)) << "the film starts with the photo";

    choose("returnButton");
    ASSERT_TRUE(driver().waitUntil([&] { return driver().find("editor"); }));
    driver().settle();
    EXPECT_EQ(std::ranges::count(driver().all<ClipView>(), crSegment, &ClipView::representation), 2)
        << "the storyboard shows the two photos";
    EXPECT_EQ(inFile(), Support::Describe(project()));
    driver().saveScreenshot("changed-media-after-sharing");

    for (int step = 0; step < 2; ++step) {
        choose("undoButton");
        EXPECT_EQ(inFile(), Support::Describe(project())) << "undo " << step;
    }
    EXPECT_EQ(clipCount(), 1) << "the photo added first, both videos away";
    for (int step = 0; step < 2; ++step) {
        choose("redoButton");
        EXPECT_EQ(inFile(), Support::Describe(project())) << "redo " << step;
    }
    EXPECT_EQ(clipCount(), 2);
    std::filesystem::rename(elsewhere.Path("red.mp4"), app().mediaFolder().Path("red.mp4"));
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] { return !shows("PROGRESS_TITLE") && clipCount() == 3; }));
    driver().settle();
    EXPECT_TRUE(clip(0)->GetAssetURL().ends_with("red.mp4")) << "the red video comes back in its place";
    EXPECT_EQ(inFile(), Support::Describe(project()));
}

// A new photo that the project does not use: the project stays as the user left it.
TEST_F(ChangedMedia, AnUpdateForANewPhotoKeepsUndoSelectionAndPlayback)
{
    makeFilm();
    choose("undoButton");
    ASSERT_EQ(clipCount(), 2);
    const auto open = project();
    const ClipHandle selected = clip(1);
    selectAndPlayFromStart(1);
    ASSERT_TRUE(globals().getSelectedClip() == selected);

    Support::MakePhoto(app().mediaFolder().Path("new.jpg"), {.colour = kGreen});
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] {
        return LibraryModel::GetAssetLibrary()->GetAssetCount(LibraryModel::atPhoto) == 2 && !shows("PROGRESS_TITLE");
    }));
    const int64_t time = globals().getCurrentTime().value;
    EXPECT_TRUE(globals().isPlaying()) << "playback goes on";
    EXPECT_TRUE(driver().waitUntil([&] { return globals().getCurrentTime().value > time; }, 5));
    EXPECT_TRUE(project() == open) << "the open project stays open";
    EXPECT_TRUE(globals().getSelectedClip() == selected) << "the selected clip stays selected";
    driver().saveScreenshot("changed-media-kept");

    choose("playbutton");
    choose("redoButton");
    EXPECT_EQ(clipCount(), 3) << "the step undone before the update";
    choose("undoButton");
    choose("undoButton");
    EXPECT_EQ(clipCount(), 1);
    EXPECT_EQ(Support::Describe(Support::Studio::Reopen(project())), Support::Describe(project()));
}

TEST_F(ChangedMedia, APhotoWhoseNameIsNoUtf8IsCataloguedUsedAndExported)
{
    createProject("Film");
    // "café.jpg" in Latin-1, as older cameras, archives and other systems write names.
    Support::MakePhoto(app().mediaFolder().Path("caf\xe9.jpg"), {.colour = kGreen, .marked = false});
    updateLibrary();
    ASSERT_TRUE(driver().waitUntil([&] {
        return LibraryModel::GetAssetLibrary()->GetAssetCount(LibraryModel::atPhoto) == 2 && !shows("PROGRESS_TITLE");
    }));

    // The browser's items name it in their URLs.
    append("PHOTO_ALBUM", "caf%E9.jpg");
    ASSERT_EQ(clipCount(), 1);
    const std::string movie = saveToCameraRoll("MEDIUM");
    const Support::Picture frame = Support::DecodeFrames(movie, 320, 180).at(15);
    EXPECT_TRUE(Support::IsNear(frame.At(160, 90), kGreen, kColourTolerance));
}

} // namespace
