#include "app/shell/ShellTest.h"
#include "base/UserDefaults.h"
#include "model/library/IAssetLibrary.h"
#include "platform/ui/LongPressGesture.h"
#include "support/net/LocalHttpServer.h"

using namespace TimelineModel;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class GlobalsTest : public ShellTest {
protected:
    /// Makes the whole editor a source of drags, which do `edit` once the clip is over the middle of it.
    void dragAcrossEditor(const ClipHandle& clip, const std::function<void()>& edit)
    {
        app.editor().view()->addGesture<UI::LongPressGesture>(
            &observer, [clip](UI::Gesture& gesture) { globals().dragClip(clip, gesture); },
            UI::LongPressGesture::Drags);
        driver().pickUp({100, 200});
        driver().move({500, 450});
        ASSERT_TRUE(globals().isDragging());
        EXPECT_EQ(globals().dragView()->center(), QPointF(500, 450));
        edit();
    }
};

TEST_F(GlobalsTest, KeepsTheTimeInsideTheProject)
{
    globals().setCurrentTime(Ticks(500), nullptr);
    EXPECT_EQ(globals().getCurrentTime().value, 0);

    openTwoClips();
    for (const auto& [given, stored] : {std::pair{-100, 0}, {6000, 5980}, {5999, 5999}, {33, 33}}) {
        globals().setCurrentTime(Ticks(given), nullptr);
        EXPECT_EQ(globals().getCurrentTime().value, stored);
    }
}

TEST_F(GlobalsTest, QueuesUpdatesButPostsTheSelectionAtOnce)
{
    openTwoClips();
    const TrackHandle track = primaryTrack();
    std::vector<std::string> heard;
    globals().addSelectedClipObserver(&observer, [&](Sender sender) { heard.push_back(sender ? "mine" : "selected"); });
    globals().addUpdateTimelineObserver(&observer, [&] {
        heard.push_back(std::to_string(globals().getUpdateType()) + " of "
                        + std::to_string(track->GetClipIndex(globals().getUpdateClip())));
    });

    globals().postUpdateTimeline(nullptr, tuTrimHead, track, track->GetClip(1));
    globals().postUpdateTimeline(nullptr, tuSplit, track, track->GetClip(0));
    globals().setSelectedClipAndPost(track->GetClip(0), 0, nullptr, nullptr, false);
    globals().setSelectedClipAndPost(track->GetClip(0), 7, nullptr, &observer, true);
    EXPECT_THAT(heard, ElementsAre("selected"));
    EXPECT_EQ(globals().getSelectedClipIndex(), 0);

    Support::RunMainQueue();
    EXPECT_THAT(heard, ElementsAre("selected", "4 of 1", "3 of 0"));
}

TEST_F(GlobalsTest, ADragWithAutomaticTransitionsIsOneUndoStep)
{
    const auto dissolve = studio().AddTransition();
    dissolve->SetTitle("Cross Dissolve");
    ASSERT_TRUE(LibraryModel::GetAssetLibrary()->UpdateAsset(dissolve));
    globals().setAutomaticTransitions(true);
    const auto project = openTwoClips();
    const TrackHandle track = primaryTrack();
    globals().setCurrentTime(Ticks(400), nullptr);
    globals().setSelectedClip(track->GetClip(0), 0, nullptr);

    const ClipHandle clip = studio().MakeClip(project, video, 3000, 600);
    dragAcrossEditor(clip, [&] {
        const ClipHandle following = track->GetClip(1);
        track->InsertClip(clip, following);
        globals().insertAutoTransitionBetweenClip(clip, following, track);
        globals().postCombined(nullptr, tuInsert, track, clip, clip->GetStartTime(), clip, 2, nullptr, false);
    });
    driver().up();
    driver().settle();
    EXPECT_EQ(track->GetClipCount(), 5);
    EXPECT_EQ(track->GetClipCountOfType(LibraryModel::atVTransition), 2);
    EXPECT_FALSE(globals().isDragging() || globals().dragView() || globals().getDragClip());

    globals().setCurrentTime(Ticks(clip->GetStartTime().value + 100), nullptr);
    globals().preparePrecisionEditor();
    EXPECT_EQ(globals().getCurrentTime().value, track->GetClip(1)->GetStartTime().value + 300);

    tap("undoButton");
    EXPECT_EQ(track->GetClipCount(), 2);
    EXPECT_EQ(globals().getCurrentTime().value, 400);
    EXPECT_EQ(globals().getSelectedClip(), track->GetClip(0));
    EXPECT_FALSE(isEnabled("undoButton"));
    tap("redoButton");
    EXPECT_EQ(track->GetClipCount(), 5);
}

TEST_F(GlobalsTest, ALibraryUpdateThatEndsDuringADragReadsTheProjectAfterTheDrop)
{
    // In the media folder, so that the library keeps it.
    const AssetHandle kept = app.addLibraryVideo("kept.mov", 2);
    const auto project = studio().NewProject();
    studio().Append(project, kept);
    studio().Append(project, kept);
    app.openEditor(project);
    const TrackHandle track = primaryTrack();
    const ClipHandle clip = studio().MakeClip(project, kept);
    dragAcrossEditor(clip, [&] {
        track->InsertClip(clip, track->GetClip(1));
        globals().postUpdateTimeline(nullptr, tuInsert, track, clip);
    });
    EXPECT_TRUE(globals().checkAndUpdateFromDevice(nullptr, false, true));
    ASSERT_TRUE(driver().waitUntil([] { return !LibraryModel::GetAssetLibrary()->IsUpdating(); }));
    driver().advance(0.5);
    driver().up();
    driver().settle();
    driver().advance(0.5);

    EXPECT_TRUE(globals().getTimeline() == project);
    EXPECT_EQ(track->GetClipCount(), 3);
    EXPECT_EQ(Support::Describe(Support::Studio::Reopen(project)), Support::Describe(project));
    app.editor().performUndo();
    EXPECT_EQ(track->GetClipCount(), 2);
}

TEST_F(GlobalsTest, ThePrecisionTrimmerOpensOnTheNearestCut)
{
    globals().preparePrecisionEditor();
    EXPECT_EQ(globals().getCurrentTime().value, 0);

    openTwoClips();
    for (const auto& [now, cut] : {std::pair{1000, 0}, {1500, 3000}, {2999, 3000}, {3100, 3000}, {5980, 5980}}) {
        globals().setCurrentTime(Ticks(now), nullptr);
        globals().preparePrecisionEditor();
        EXPECT_EQ(globals().getCurrentTime().value, cut) << now;
    }
}

TEST_F(GlobalsTest, ACancelledDragLeavesEverythingAsItWas)
{
    const auto project = openTwoClips();
    const std::string before = Support::Describe(project);
    const ClipHandle clip = primaryTrack()->GetClip(1);
    globals().setCurrentTime(Ticks(5000), nullptr);
    globals().setSelectedClip(clip, 1, nullptr);

    dragAcrossEditor(clip, [&] {
        primaryTrack()->RemoveClip(clip);
        globals().clearSelectionAndPost(nullptr);
        globals().postCombined(nullptr, tuRemove, primaryTrack(), clip, Ticks(0), nullptr, -1, nullptr, false);
    });
    driver().settle();
    driver().key(Qt::Key_Escape);
    driver().settle();

    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_EQ(Support::Describe(studio().Reopen(project)), before);
    EXPECT_EQ(globals().getUpdateType(), tuFullRefresh);
    EXPECT_EQ(globals().getCurrentTime().value, 5000);
    EXPECT_EQ(globals().getSelectedClip(), clip);
    EXPECT_FALSE(project->CanUndo());
}

TEST_F(GlobalsTest, AsksForARatingAfterTwentyFiveCountedMinutes)
{
    openTwoClips();
    globals().setIsPlaying(true);
    driver().advance(5 * 60);
    globals().setIsPlaying(false);

    for (const int minutes : {25, 60}) {
        driver().advance((minutes - 1) * 60);
        EXPECT_FALSE(shows("Later"));
        driver().advance(60);
        tap(minutes == 25 ? "Later" : "No, Thanks");
    }
    driver().advance(100 * 60);
    EXPECT_FALSE(shows("Later"));
}

TEST_F(GlobalsTest, AMemoryWarningClosesTheProjectOnlyOnTheProjectPage)
{
    const auto project = openTwoClips();
    app.delegate().applicationDidReceiveMemoryWarning();
    EXPECT_EQ(globals().getTimeline(), project);

    tap("projectsButton");
    app.delegate().applicationDidReceiveMemoryWarning();
    EXPECT_EQ(globals().getTimeline()->GetPath(), "");
}

TEST_F(GlobalsTest, SendsUsageEventsToTheServerOfTheSetting)
{
    std::string bodies;
    const Support::LocalHttpServer server([&](const auto& request) {
        bodies += request.body + "\n";
        return Support::LocalHttpServer::Reply{};
    });
    Base::UserDefaults::Standard().Set("usageServerURL", server.Url("/events"));
    app.restart();

    ASSERT_TRUE(driver().waitUntil([&] { return std::ranges::count(bodies, '\n') == 2; }));
    EXPECT_THAT(bodies, HasSubstr("&page=initialOrientation&channel=landscape\n"));
    EXPECT_THAT(bodies, HasSubstr("&page=ProjectManager&channel=\n"));
}

} // namespace
