#include "StorylineTest.h"
#include "app/storyline/ClipRendering.h"
#include "app/storyline/StorylineSearchlightView.h"
#include "app/storyline/TimelineRulerView.h"
#include "support/media/TestMedia.h"

using namespace LibraryModel;

namespace {

class LookTest : public StorylineTest, public testing::WithParamInterface<const char*> {
protected:
    explicit LookTest(Preview preview = Preview::Absent)
        : StorylineTest(GetParam() == QString("phone") ? UI::Window::Device::Phone : UI::Window::Device::Tablet,
                        preview)
    {
    }

    void save(const QString& moment) { driver().saveScreenshot(QString("storyline-%1%2").arg(GetParam(), moment)); }
    QColor colorAt(QPointF point) { return driver().screenshot().pixelColor(point.toPoint()); }
};

class PrecisionLookTest : public LookTest {
protected:
    PrecisionLookTest()
        : LookTest(Preview::Present)
    {
    }
};

} // namespace

TEST_P(LookTest, ShowsPicturesSoundAndTheSelection)
{
    const AssetHandle movie = app.addLibraryVideo("movie.mp4", 6);
    const std::string songURL = Support::MakeSong(
        app.mediaFolder().Path("song.wav"), {.seconds = 4, .options = {"-af", "volume='if(lt(t,1),2,0)':eval=frame"}});
    const ClipHandle first = studio().Append(project, movie, 1200, 600);
    project->GetTrack(0)->InsertClip(studio().MakeClip(project, studio().AddTransition()),
                                     studio().Append(project, movie, 1500, 600));
    studio().Append(project, studio().AddTemplate(atTitle, "Title", "<scene/>", 1), 1200);
    const ClipHandle song = studio().Place(project, studio().AddAsset(atAudio, songURL, 4, "Loud, then silent"), 0);
    open();
    if (GetParam() == QString("portrait"))
        driver().rotate();

    driver().tap(onSegment(0));
    const auto isRendered = [&](const PiconWaveformRenderKey& key) {
        return globals().piconWaveformManager()->GetPiconWaveform(key) != nullptr;
    };
    ASSERT_TRUE(driver().waitUntil(
        [&] {
            return isRendered(generateWaveformKey(song))
                   && isRendered(*generatePiconKey(first, globals().storyboardItemHeight()));
        },
        30));
    driver().settle();
    save("");

    EXPECT_GT(colorAt(onSegment(0).position).blue(), 180);
    EXPECT_EQ(colorAt(onTimeline(300, 1).position + QPointF(0, 6)), QColor(54, 66, 32));
    EXPECT_NE(colorAt(onTimeline(1400, 1).position + QPointF(0, 6)), QColor(54, 66, 32));
    const auto& band = driver().view<StorylineSearchlightView>("searchlight");
    EXPECT_EQ(band.top().x1(), storyboard().getClipRect(0).left());
    EXPECT_EQ(band.bottom().x2(), timeline().getClipRect(0).right());

    driver().down(driver().view<TrimHandle>("tailHandle").dragArea());
    driver().move(onTimeline(500));
    save("-trim");
    release();
    carry(movie, onSegment(1, 0.1));
    driver().settle();
    save("-drag");
    driver().move(onTimeline(400));
    save("-drag-bar");
    release();
}

/// The step buttons of the precision handle stand on the ruler, where they may cover its ticks but not its times.
TEST_P(PrecisionLookTest, TheStepButtonsLeaveTheRulersTimesInSight)
{
    open({1200, 1200});
    if (GetParam() == QString("portrait"))
        driver().rotate();
    driver().tap(onTimeline(600));
    driver().tap(driver().view<TrimHandle>("tailHandle").dragArea());
    driver().settle();
    ASSERT_TRUE(globals().isPrecisionEditor());
    save("-precision");

    const auto& ruler = driver().view<TimelineRulerView>("ruler");
    const QRect times =
        ruler.convertTo(QRectF(0, 0, ruler.width(), ruler.getTextRect("0.00").height()), nullptr).toRect();
    const QImage withButtons = driver().screenshot();
    for (const char* step : {"tenFramesBack", "oneFrameBack", "oneFrameForward", "tenFramesForward"})
        driver().view(step).setHidden(true);
    driver().settle();
    const QImage withoutButtons = driver().screenshot();

    int covered = 0;
    const QRect area = times & withButtons.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            covered += withButtons.pixel(x, y) != withoutButtons.pixel(x, y);
    }
    EXPECT_EQ(covered, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LookTest, testing::Values("landscape", "portrait", "phone"));
INSTANTIATE_TEST_SUITE_P(Layouts, PrecisionLookTest, testing::Values("landscape", "portrait", "phone"));
