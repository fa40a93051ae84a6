#include "StorylineTest.h"

using namespace TimelineModel;
using testing::ElementsAre;

using StoryboardTest = StorylineTest;

TEST_F(StoryboardTest, LaysTilesOutAndFindsThem)
{
    studio().Append(project, video, 2400, 600);
    project->GetTrack(0)->InsertClip(studio().MakeClip(project, studio().AddTransition()),
                                     studio().Append(project, video, 2400, 600));
    open();

    const StoryboardLayout& layout = storyboard().layout();
    EXPECT_THAT((std::array{layout.rect(0), layout.rect(1), layout.rect(2)}),
                ElementsAre(QRectF(4, 5, 100, 100), QRectF(108, 27, 55, 55), QRectF(167, 5, 100, 100)));
    EXPECT_EQ(layout.contentWidth(), 271);

    const std::tuple<double, ClipPosition, long> places[] = {
        {3, {-2, true}, -2}, {10, {0, true}, 0},   {50, {0, false}, 0},  {106, {1, true}, 0},
        {200, {2, true}, 1}, {220, {2, false}, 2}, {260, {-1, true}, 2}, {400, {-1, true}, -1},
    };
    for (const auto& [x, position, index] : places) {
        EXPECT_EQ(layout.getClipPositionByLocation(x), position) << x;
        EXPECT_EQ(layout.getClipIndexByPosition(x), index) << x;
    }

    driver().rotate();
    EXPECT_EQ(segments().front()->frame(), QRectF(4, 5, 78, 78));
}

TEST_F(StoryboardTest, KeepsOnlyNearbyTilesWhileScrolling)
{
    project->BeginTransaction("", {}, nullptr);
    for (int count = 0; count < 300; ++count)
        studio().Append(project, video, 600);
    project->CommitTransaction({}, nullptr);
    open();

    for (const double steps : {-100, -3, 40, 1}) {
        driver().wheel(storyboard().strip(), steps);
        const auto tiles = segments();
        ASSERT_THAT(tiles.size(), testing::AllOf(testing::Ge(10u), testing::Le(13u)));
        EXPECT_LE(tiles.front()->frame().left(), storyboard().strip().bounds().left() + 4);
        EXPECT_GE(tiles.back()->frame().right(), storyboard().strip().bounds().right() - 4);
        for (long index = tiles.front()->index(); const ClipView* tile : tiles)
            EXPECT_EQ(tile->getClip(), clip(index++));
    }
}

TEST_F(StoryboardTest, ReordersByFingerAndByMouseInOneStep)
{
    open({600, 1200, 1800, 2400});
    for (const auto pointer : {Support::Driver::Pointer::Finger, Support::Driver::Pointer::Mouse}) {
        driver().use(pointer);
        driver().pickUp(onSegment(0));
        driver().move(onSegment(0, 0.9));
        driver().move(onSegment(2, 0.1));
        driver().settle();
        EXPECT_EQ(segments()[1]->frame().x(), storyboard().layout().rect(1).x() - 52);
        EXPECT_EQ(segments()[2]->frame().x(), storyboard().layout().rect(2).x() + 52);

        release();
        EXPECT_THAT(lengths(), ElementsAre(1200, 1800, 600, 2400));
        EXPECT_EQ(globals().getSelectedClipIndex(), 2);
        expectStored();
        undo();
        EXPECT_THAT(lengths(), ElementsAre(600, 1200, 1800, 2400));
    }
}

TEST_F(StoryboardTest, ACancelRestoresAClipAndAReleaseElsewhereRemovesIt)
{
    open({600, 1200, 1800});
    const std::string before = Support::Describe(project);
    driver().pickUp(onSegment(1));
    driver().move({300, 200});
    driver().key(Qt::Key_Escape);
    release();
    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_EQ(segments().size(), 3u);
    EXPECT_EQ(bars().size(), 3u);

    driver().pickUp(onSegment(1));
    driver().move({300, 200});
    EXPECT_EQ(ClipView::floating()->representation(), crNoDrop);
    release();
    EXPECT_THAT(lengths(), ElementsAre(600, 1800));
}

TEST_F(StoryboardTest, ACutTakesOneTransition)
{
    open({2400, 2400});
    const AssetHandle dissolve = studio().AddTransition();
    drop(dissolve, onSegment(0));
    ASSERT_EQ(lengths().size(), 3u);

    const ClipHandle second = drop(dissolve, onSegment(2, 0.1));
    EXPECT_EQ(lengths().size(), 3u);
    EXPECT_EQ(clip(1), second);
    expectStored();
}

TEST_F(StoryboardTest, SongsLandOnTheFirstFreeTrackAtTheSegmentsStart)
{
    open({1200, 1200, 1200});
    const AssetHandle song = studio().AddSong("song.m4a", 3);
    const ClipHandle first = carry(song, onSegment(2));
    driver().advance(0.6);
    EXPECT_EQ(globals().getSelectedClip(), clip(2));
    release();
    const ClipHandle second = drop(song, onSegment(1));
    drop(song, onSegment(2, 1.5));

    EXPECT_EQ(audioTrack(0)->GetClipAtTime(Ticks(2400)), first);
    EXPECT_EQ(audioTrack(1)->GetClipAtTime(Ticks(1200)), second);
    EXPECT_EQ(audioTrack(2)->GetClipCount(), 0);
}

TEST_F(StoryboardTest, InsertsAtTheCutNearestToThePlayhead)
{
    open();
    EXPECT_TRUE(driver().find("dropArea"));
    const auto insertAt = [&](int64_t time, int64_t length) {
        globals().setCurrentTime(Ticks(time), nullptr);
        app.editor().insertClipAtPlayhead(studio().MakeClip(project, video, length));
        driver().settle();
    };
    insertAt(0, 1200);
    insertAt(601, 1800);
    insertAt(600, 600);
    EXPECT_THAT(lengths(), ElementsAre(600, 1200, 1800));
    EXPECT_EQ(globals().getCurrentTime().value, 600);
    EXPECT_FALSE(driver().find("dropArea"));
}
