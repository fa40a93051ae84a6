#include "StorylineTest.h"
#include "app/preview/PlayerController.h"
#include "platform/ui/Button.h"
#include "support/media/TestMedia.h"

using namespace TimelineModel;
using testing::ElementsAre;

namespace {

/// Hears what the editor asks of the precision trimmer.
struct TrimmerLog : IPrecisionTrimmer {
    void calculateLayout(UI::Orientation) override {}
    void changeOrientation(UI::Orientation) override {}
    void backOneFrame() override { frames.push_back(-1); }
    void forwardOneFrame() override { frames.push_back(1); }
    void backTenFrames() override { frames.push_back(-10); }
    void forwardTenFrames() override { frames.push_back(10); }
    void startScrub() override {}
    void endScrub() override {}
    void seekToNewTime() override {}

    std::vector<int> frames;
};

class TimelineTest : public StorylineTest {
protected:
    using StorylineTest::StorylineTest;

    TrimHandle& handle(const QString& name) { return driver().view<TrimHandle>(name); }

    /// Presses the handle's grip right on the edge, and moves it.
    void pull(const QString& name, double distance)
    {
        const QPointF grip = Spot(handle(name).dragArea()).position;
        driver().down(grip);
        driver().move(grip + QPointF(distance, 0));
    }
};

/// With the preview above the storyline, and the precision trimmer that covers it.
class TrimmingTest : public TimelineTest {
protected:
    TrimmingTest()
        : TimelineTest(UI::Window::Device::Tablet, Preview::Present)
    {
    }

    PlayerController& player() { return *app.editor().getCompPlayerController(); }

    /// Waits until the preview shows this frame of a numbered movie.
    [[nodiscard]] bool previewShowsFrame(int number)
    {
        int shown = -1;
        const bool isShown = driver().waitUntil(
            [&] {
                const UI::View& picture = driver().view("playerView");
                const QImage image = driver()
                                         .screenshot()
                                         .copy(picture.convertTo(picture.bounds(), nullptr).toRect())
                                         .convertToFormat(QImage::Format_ARGB32);
                shown = Support::FrameNumber(
                    Support::Picture::FromBGRA(image.constBits(), image.width(), image.height(), image.bytesPerLine()));
                return shown == number;
            },
            30);
        EXPECT_EQ(shown, number);
        return isShown;
    }

    double handleMiddle(const QString& name) { return handle(name).frame().center().x(); }
};

} // namespace

TEST(TimelineScaleTest, SpacesTheRulerOnRoundTimes)
{
    const std::pair<double, RulerSpacing> table[] = {{0.1, {12000, 4}}, {1, {1200, 10}}, {2, {600, 10}},
                                                     {4, {600, 30}},    {20, {60, 3}},   {62.5, {20, 1}}};
    for (const auto& [zoom, spacing] : table)
        EXPECT_EQ(TimelineScale{zoom}.rulerSpacing(1010), spacing) << zoom;
    EXPECT_EQ(TimelineScale().pixelsToTimeValue(-0.95), -9);
}

TEST_F(TimelineTest, ScrollingPublishesWholeFramesAndZoomingKeepsTheTime)
{
    open({6000, 6000});
    UI::ScrollView& pane = timeline().pane();
    pane.scrollByWheel({-3.5, 0});
    driver().settle();
    EXPECT_EQ(globals().getCurrentTime().value, 20);
    EXPECT_FALSE(globals().isScrubbing());

    const QPointF emptySpace = onTimeline(0, 2).position;
    driver().drag(emptySpace, emptySpace - QPointF(300, 0));
    EXPECT_EQ(globals().getCurrentTime().value, 3020);

    driver().doubleTap(emptySpace);
    driver().settle();
    EXPECT_DOUBLE_EQ(bars().back()->frame().right(), 505);
    driver().doubleTap(emptySpace);
    driver().settle();
    EXPECT_EQ(pane.zoomScale(), 1);

    driver().pinch(emptySpace, 200);
    driver().settle();
    EXPECT_EQ(pane.zoomScale(), 62.5);
    EXPECT_NEAR(timeline().scale().pixelsToTimeValue(pane.bounds().center().x()), 3035, 1);
    EXPECT_LE(std::round(bars().front()->width()), 29 * pane.width() + 10);
}

TEST_F(TimelineTest, ADropSplitsTheClipUnlessACutIsNear)
{
    open({6000, 1200});
    drop(video, onTimeline(3000), 600);
    EXPECT_THAT(lengths(), ElementsAre(3000, 600, 3000, 1200));
    drop(video, onTimeline(3600 + 80), 900);
    EXPECT_THAT(lengths(), ElementsAre(3000, 600, 900, 3000, 1200));
    EXPECT_EQ(globals().getCurrentTime().value, 3600);
    expectStored();
}

TEST_F(TimelineTest, ABarSurvivesEveryWayOfComingBack)
{
    open({1200, 1800, 600});
    driver().pickUp(onTimeline(600));
    driver().move(onTimeline(900));
    release();
    EXPECT_THAT(lengths(), ElementsAre(1200, 1800, 600));
    EXPECT_EQ(bars().size(), 3u);

    driver().pickUp(onTimeline(600));
    driver().move(onSegment(0));
    driver().move(onTimeline(1800));
    release();
    EXPECT_THAT(lengths(), ElementsAre(1800, 1200, 600));
    expectStored();

    driver().pickUp(onTimeline(900));
    driver().move(onTimeline(1100));
    driver().move({300, 200}, 1);
    release();
    EXPECT_EQ(bars().size(), lengths().size());
}

TEST_F(TimelineTest, BarsTakeTheHeightOfTheirRowWhereTheyStand)
{
    open({1200, 1800, 600});
    TrackViewController& row = *timeline().row(0);
    std::vector<QRectF> expected;
    for (const ClipView* bar : bars())
        expected.push_back(bar->frame().adjusted(0, 0, 0, 12));
    row.view()->setFrame(row.view()->frame().adjusted(0, 0, 0, 12));
    row.resizeClipHeightsToTrack();
    std::vector<QRectF> frames;
    for (const ClipView* bar : bars())
        frames.push_back(bar->frame());
    EXPECT_EQ(frames, expected);
}

/// Grabbed near its right edge, where the finger snaps to the next cut, and let go on itself.
TEST_F(TimelineTest, ABarLetGoWhereItWasPickedUpChangesNothing)
{
    open({1200, 1200, 1200});
    const Spot grip = onTimeline(2320);
    driver().pickUp(grip);
    driver().move(grip.position - QPointF(14, 0));
    release();
    EXPECT_THAT(lengths(), ElementsAre(1200, 1200, 1200));
    EXPECT_EQ(bars().size(), 3u);
    EXPECT_FALSE(project->CanUndo());
    expectStored();
}

TEST_F(TimelineTest, ASongLandsOnTheRowUnderThePointerByItsLeftEdge)
{
    open({6000});
    const ClipHandle song = drop(studio().AddSong("song.m4a", 3), onTimeline(1200, 2));
    EXPECT_EQ(audioTrack(1)->GetClip(0), song);
    EXPECT_EQ(startOf(song), 1200);
    EXPECT_FALSE(driver().find("searchlight"));

    driver().pickUp(onTimeline(2100, 2));
    driver().move(onTimeline(2700, 3));
    release();
    EXPECT_EQ(audioTrack(1)->GetClipCount(), 0);
    EXPECT_EQ(audioTrack(2)->GetClip(0), song);
    EXPECT_EQ(startOf(song), 1800);
    expectStored();
}

/// A frame from the start of its source: the head can move neither way.
TEST_F(TimelineTest, AHandleThatCannotMoveShowsNoWayToGo)
{
    studio().Append(project, video, 20);
    studio().Append(project, video, 1200);
    open();
    timeline().pane().setZoomScale(62.5);
    globals().setCurrentTime({}, nullptr);
    driver().settle();
    driver().tap(*bars().front());
    driver().settle();

    pull("headHandle", -30);
    EXPECT_FALSE(handle("headHandle").hasMeat(tdEarlier));
    EXPECT_FALSE(handle("headHandle").hasMeat(tdLater));
    release();
    EXPECT_EQ(lengthOf(clip(0)), 20);
}

/// The second clip starts 600 ticks into a numbered movie of 30 frames a second: 20 ticks a frame.
TEST_F(TrimmingTest, AHeadTrimRipplesShowsTheNewEdgeStopsAtItsLimitAndIsOneStep)
{
    open({1200, 1800});
    driver().tap(onTimeline(2000));
    driver().settle();

    pull("headHandle", -100);
    EXPECT_EQ(bars()[0]->frame().x(), -60);
    EXPECT_EQ(handleMiddle("headHandle"), 60);
    EXPECT_FALSE(handle("headHandle").hasMeat(tdEarlier));
    EXPECT_EQ(player().playerMode(), pmMedia);
    EXPECT_TRUE(previewShowsFrame(0));
    driver().key(Qt::Key_Escape);
    release();
    EXPECT_EQ(bars()[0]->frame().x(), 0);
    EXPECT_EQ(segments()[1]->displayedText(), "3.00");
    EXPECT_TRUE(handle("headHandle").hasMeat(tdEarlier));
    EXPECT_EQ(player().playerMode(), pmTimeline);

    globals().setCurrentTime(Ticks(2400), nullptr);
    driver().settle();
    pull("headHandle", -30);
    EXPECT_EQ(bars()[0]->frame().x(), -30);
    EXPECT_EQ(segments()[1]->displayedText(), "3.15");
    EXPECT_TRUE(previewShowsFrame(15));
    EXPECT_EQ(player().getCurrentTime(), 300);
    driver().saveScreenshot("storyline-trim-head");
    release();
    EXPECT_THAT(lengths(), ElementsAre(1200, 2100));
    EXPECT_EQ(globals().getUpdateType(), tuTrimHead);
    EXPECT_EQ(player().playerMode(), pmTimeline);
    EXPECT_EQ(globals().getCurrentTime().value, startOf(clip(1)));
    expectStored();
    undo();
    EXPECT_THAT(lengths(), ElementsAre(1200, 1800));
}

/// The first clip ends 100 ticks before the end of its source, so ten frames forward is refused until the cut has
/// moved back.
TEST_F(TrimmingTest, TheHandlesButtonsStepTheCutThroughThePrecisionTrimmer)
{
    const ClipHandle out = studio().Append(project, studio().AddVideo("short.mov", 3), 1200, 500);
    const ClipHandle in = studio().Append(project, video, 1200, 600);
    open();
    driver().tap(*bars().front());
    driver().tap(handle("tailHandle").dragArea());
    driver().settle();
    ASSERT_TRUE(globals().isPrecisionEditor());
    ASSERT_TRUE(driver().find("precisionTrimmerForwardOne"));
    EXPECT_EQ(handle("tailHandle").frame().width(), 261);
    EXPECT_FALSE(driver().find("headHandle"));
    driver().saveScreenshot("storyline-precision-trimmer");

    const struct {
        const char* button;
        int64_t cut;
        bool canStepTenForward;
    } steps[] = {{"tenFramesForward", 1200, false},
                 {"tenFramesBack", 1000, true},
                 {"oneFrameBack", 980, true},
                 {"oneFrameForward", 1000, true},
                 {"tenFramesForward", 1200, false}};
    for (const auto& [button, cut, canStepTenForward] : steps) {
        driver().tap(button);
        driver().settle();
        EXPECT_EQ(lengthOf(out), cut) << button;
        EXPECT_EQ(startOf(in), cut) << button;
        EXPECT_EQ(lengthOf(in), 1200) << button;
        EXPECT_EQ(globals().getCurrentTime().value, cut) << button;
        EXPECT_NEAR(handleMiddle("tailHandle"), cut / 10.0, 1) << button;
        EXPECT_EQ(driver().view<UI::Button>("tenFramesForward").isEnabled(), canStepTenForward) << button;
        EXPECT_TRUE(driver().view<UI::Button>("oneFrameBack").isEnabled()) << button;
    }
    EXPECT_EQ(driver().view("outTimeLabel").displayedText(), "+0");

    driver().tap("tailHandle");
    driver().settle();
    EXPECT_FALSE(globals().isPrecisionEditor());
    undo();
    EXPECT_EQ(lengthOf(out), 1000);
}

TEST_F(TimelineTest, ATransitionsTrialTrimsLeaveNoTrace)
{
    open({2400, 2400});
    drop(studio().AddTransition(), onTimeline(2000));
    const std::string before = Support::Describe(project);

    pull("tailHandle", 20);
    EXPECT_EQ(bars()[1]->width(), 100);
    EXPECT_EQ(Support::Describe(project), before);
    release();
    EXPECT_EQ(lengthOf(clip(1)), 1000);
    EXPECT_EQ(timeline().getTrackRect(0).x(), 0);
    expectStored();
}

TEST_F(TimelineTest, ATransitionDroppedOnATransitionTakesItsHalvesFromTheSameClips)
{
    open({2400, 2400});
    const AssetHandle dissolve = studio().AddTransition();
    drop(dissolve, onTimeline(2000));
    EXPECT_THAT(lengths(), ElementsAre(2100, 600, 2100));

    drop(dissolve, onTimeline(2400), 1200);
    EXPECT_THAT(lengths(), ElementsAre(1800, 1200, 1800));
    expectStored();
    undo();
    EXPECT_THAT(lengths(), ElementsAre(2100, 600, 2100));
}

TEST(PrecisionHandleTest, StandsOnTheCutAndPressesTheButtonsThatAreEnabled)
{
    const auto trimmer = std::make_shared<TrimmerLog>();
    Support::Application app({.rewire = [&](PageFactory& factory) {
        factory.preview = [] { return nullptr; };
        factory.precisionTrimmer = [&] { return trimmer; };
    }});
    Support::Driver& driver = app.driver();
    const auto project = app.studio().NewProject();
    const AssetHandle video = app.studio().AddVideo("clip.mov", 4);
    const ClipHandle out = app.studio().Append(project, video, 1200);
    const ClipHandle in = app.studio().Append(project, video, 1200);
    app.openEditor(project);

    driver.tap(*driver.all<ClipView>().front());
    driver.tap(driver.view<TrimHandle>("tailHandle").dragArea());
    ASSERT_TRUE(globals().isPrecisionEditor());
    globals().setPrecisionTrimmerClipsAndPostFrom(nullptr, out, in);
    globals().postPrecisionTrimmerStateChange(nullptr, {true, true, false, true, true});
    driver.settle();
    driver.saveScreenshot("storyline-precision");
    EXPECT_EQ(driver.view("tailHandle").frame(), QRectF(-11, 5, 261, 216));
    EXPECT_FALSE(driver.find("headHandle") || driver.find("playhead"));

    for (const char* button : {"tenFramesBack", "oneFrameBack", "oneFrameForward", "tenFramesForward"})
        driver.tap(button);
    EXPECT_THAT(trimmer->frames, ElementsAre(-10, -1, 10));

    driver.tap("tailHandle");
    driver.settle();
    EXPECT_FALSE(globals().isPrecisionEditor());
    EXPECT_TRUE(driver.find("playhead"));
}
