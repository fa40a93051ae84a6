#include "app/globals/Texts.h"
#include "app/preview/LiveScene.h"
#include "app/preview/PlayerController.h"
#include "base/Clock.h"
#include "img/adapter/IIMGInstance.h"
#include "img/adapter/IMGLock.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/Clip.h"
#include "model/timeline/Timeline.h"
#include "platform/library/MediaFolders.h"
#include "platform/media/Resolver.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/TextField.h"
#include "render/IPlayer.h"
#include "support/app/Application.h"
#include "support/app/PreviewSpeaker.h"
#include "support/img/SceneMaker.h"
#include "support/media/TestMedia.h"

#include <gtest/gtest.h>

#include <complex>
#include <condition_variable>
#include <mutex>
#include <numbers>

using namespace LibraryModel;
using namespace TimelineModel;
using Support::Studio;

namespace {

/// A project of two seconds of video, and the means to work its preview.
class PreviewTest : public testing::Test {
protected:
    explicit PreviewTest(Support::Launch launch = {})
        : app(std::move(launch))
    {
        Studio::Append(project, app.studio().AddVideo("beach.mov", 2));
    }

    PlayerController& player() { return *app.editor().getCompPlayerController(); }
    UI::View& picture() { return driver.view("playerParentView"); }
    static int64_t now() { return globals().getCurrentTime().value; }

    void waitForPlayer()
    {
        driver.settle();
        ASSERT_TRUE(driver.waitUntil([&] { return player().playerState() == psReady; }));
    }

    void openAt(int64_t ticks)
    {
        app.openEditor(project);
        globals().setCurrentTime({ticks}, nullptr);
        waitForPlayer();
    }

    /// Takes back every step, and answers how many there were.
    int undoAll()
    {
        int steps = 0;
        for (; project->CanUndo() && steps < 10; ++steps) {
            Time time;
            ClipHandle clip;
            project->UndoTransaction(time, clip);
        }
        return steps;
    }

    Support::Application app;
    Support::Driver& driver = app.driver();
    Studio::Project project = app.studio().NewProject();
};

/// The test is the preview's speaker, and so its clock: playing moves on by one frame for each block of sound that the
/// test takes.
class PreviewPlayingTest : public PreviewTest {
protected:
    explicit PreviewPlayingTest(const Support::PreviewSpeaker& preview = {})
        : PreviewTest({.rewire = preview.rewire()})
        , speaker(preview)
    {
    }

    const Support::PreviewSpeaker speaker;
};

/// After the video comes a title that is not rendered, and is selected.
class PreviewTitleTest : public PreviewTest {
protected:
    PreviewTitleTest()
        : PreviewTest({.catalogues = true})
    {
    }

    void SetUp() override
    {
        const AssetHandle asset = GetAssetLibrary()->GetAssetForTitle("01M - Opening");
        ASSERT_TRUE(asset);
        title = Studio::Append(project, asset, 1200);
        openAt(1800);
        globals().setSelectedClipAndPost(title, 1, nullptr, nullptr, false);
        ASSERT_TRUE(driver.waitUntil([&] { return driver.find("transformOverlay") != nullptr; }));
    }

    /// Of the title's text layer, as the project's file has it.
    double stored(const std::string& parameter)
    {
        const auto engine = IMGAdapter::CreateIMGInstance();
        engine->Initialize(IMGAdapter::instanceInternal, nullptr);
        engine->GetSceneEdit()->CreateSceneFromString(Studio::Reopen(project)->GetTrack(0)->GetClip(1)->GetIMGXML());
        return engine->GetParmDouble(engine->GetSceneEdit()->GetObject("TextLayer", 0), parameter);
    }

    Studio::Clip title;
};

TEST_F(PreviewTitleTest, PlaysFromVideoIntoTheLiveTitleAndStartsOverAtTheEnd)
{
    driver.tap("jumptoend");
    EXPECT_EQ(now(), 2380);

    std::vector<int64_t> times;
    const QObject observer;
    globals().addCurrentTimeObserver(&observer, [&] { times.push_back(now()); });
    driver.tap("playbutton");
    ASSERT_TRUE(driver.waitUntil([&] {
        if (globals().isPlaying() && now() < 2380) {
            EXPECT_EQ(player().viewType(), now() < 1200 ? pvtPlayer : pvtIMG) << now();
        }
        return !globals().isPlaying();
    }));
    ASSERT_FALSE(times.empty());
    EXPECT_LT(times.front(), 1200);
    EXPECT_TRUE(std::ranges::is_sorted(times));
    EXPECT_TRUE(std::ranges::all_of(times, [](int64_t time) { return time % 20 == 0; }));
}

TEST_F(PreviewTitleTest, EachGestureIsStoredAsOneUndoStepAndOneUpdate)
{
    std::vector<TimelineUpdateType> updates;
    const QObject observer;
    globals().addUpdateTimelineObserver(&observer, [&] { updates.push_back(globals().getUpdateType()); });
    const auto updatesOf = [&](const std::function<void()>& gesture) {
        updates.clear();
        gesture();
        waitForPlayer();
        return updates;
    };
    const std::vector kOneUpdate{tuParameters};

    const double x = stored("PositionX");
    const double angle = stored("RotationZ");
    const QPointF middle = picture().convertTo(picture().bounds().center(), nullptr);
    driver.use(Support::Driver::Pointer::Finger);

    EXPECT_EQ(updatesOf([&] { driver.drag(middle, middle + QPointF(picture().width() / 4, 0)); }), kOneUpdate);
    EXPECT_NEAR(stored("PositionX"), x + 0.25, 0.01);
    driver.saveScreenshot("preview-title");
    const double y = picture().height() / 2;
    EXPECT_EQ(updatesOf([&] {
                  driver.drag({picture(), {10, y}}, {picture(), {picture().width() - 10, y}});
              }),
              kOneUpdate);
    EXPECT_DOUBLE_EQ(stored("PositionX"), 0.9);

    EXPECT_EQ(updatesOf([&] { driver.twist(middle, std::numbers::pi / 2); }), kOneUpdate);
    EXPECT_NEAR(stored("RotationZ"), angle - 90, 1);

    driver.use(Support::Driver::Pointer::Mouse);
    EXPECT_EQ(updatesOf([&] { driver.pinch(middle, 20); }), kOneUpdate);
    EXPECT_DOUBLE_EQ(stored("ScaleX"), 8);
    EXPECT_EQ(undoAll(), 4);
}

TEST_F(PreviewTitleTest, ATapAndTypingAreOneUndoStep)
{
    const std::string before = title->GetIMGXML();
    driver.tap(picture());
    driver.view<UI::TextField>("titleField").selectAll();
    driver.type("Grüße");
    driver.saveScreenshot("preview-typing");
    driver.key(Qt::Key_Return);
    waitForPlayer();
    EXPECT_FALSE(driver.find("titleField"));

    const auto scene = globals().getRMPlayer()->GetIMGInstance()->GetSceneEdit();
    EXPECT_EQ(scene->GetObjectByID(scene->GetObject("TextLayer", 0))->GetTextLayer()->GetText(), "Grüße");
    EXPECT_NE(title->GetIMGXML(), before);
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(project->GetTrack(0)->GetClip(1)->GetIMGXML(), before);
}

TEST_F(PreviewTitleTest, ARenderedTitleCanBeEmptiedAndRetypedAfterReopening)
{
    const auto retype = [&](const QString& text) {
        driver.tap(picture());
        driver.view<UI::TextField>("titleField").setText(text);
        driver.key(Qt::Key_Return);
        waitForPlayer();
    };
    Studio::Render(project, title);
    globals().getRMPlayer()->ForceRebuild();
    retype("");
    EXPECT_FALSE(title->IsRendered());

    globals().showProjects(true);
    driver.settle();
    project = Studio::Reopen(project);
    openAt(1800);
    globals().setSelectedClipAndPost(project->GetTrack(0)->GetClip(1), 1, nullptr, nullptr, false);
    retype("Again");

    const auto scene = LiveScene::of(globals().getSelectedClip());
    ASSERT_TRUE(scene);
    const auto layer = (*scene)->GetSceneEdit()->GetObjectByID(scene->touchedObject())->GetTextLayer();
    EXPECT_EQ(layer->GetText(), "Again");
    EXPECT_EQ(layer->GetFontID(0), scene->firstObject("Font"));
}

TEST_F(PreviewTitleTest, PanAndZoomEditsOnlyTheKeyUnderThePlayhead)
{
    const auto photo = Studio::Append(project, app.studio().AddPhoto("photo.jpg"), 1200);
    globals().postCombined(nullptr, tuInsert, project->GetTrack(0), photo, {3000}, photo, 2, nullptr, false);
    waitForPlayer();
    driver.tap(localized("PAN_AND_ZOOM"));
    waitForPlayer();
    const ClipHandle clip = project->GetTrack(0)->GetClip(2);
    ASSERT_EQ(clip->GetAssetType(), atPreset);
    EXPECT_EQ(clip->GetDuration().value, 1200);

    const auto keysAfterDragAt = [&](int64_t ticks) {
        globals().setCurrentTime({ticks}, nullptr);
        waitForPlayer();
        const QPointF middle = picture().convertTo(picture().bounds().center(), nullptr);
        driver.drag(middle, middle + QPointF(picture().width() / 4, 0));
        waitForPlayer();

        const LiveScene scene = LiveScene::of(clip).value();
        const long id = scene.findObject("Keyframer", "ModifyParameters", "PositionX");
        const auto curves = scene->GetSceneEdit()->GetObjectByID(id)->GetKeyframer();
        return std::pair(std::lround(4 * curves->GetKey("PositionX", 0).value),
                         std::lround(4 * curves->GetKey("PositionX", 1).value));
    };
    EXPECT_EQ(keysAfterDragAt(2400), std::pair(1L, 0L));
    EXPECT_EQ(keysAfterDragAt(3000), std::pair(1L, 0L));
    EXPECT_EQ(keysAfterDragAt(3580), std::pair(1L, 1L));
    EXPECT_EQ(undoAll(), 3);
}

TEST_F(PreviewTest, RebuildsAfterADragAndNeverForARotation)
{
    openAt(0);
    const auto stateAfter = [&](TimelineUpdateType type) {
        globals().postUpdateTimeline(nullptr, type);
        Base::MainQueue().RunDue();
        return player().playerState();
    };
    EXPECT_EQ(stateAfter(tuRotation), psReady);
    globals().setIsDragging(true);
    EXPECT_EQ(stateAfter(tuFullRefresh), psReady);

    globals().setIsDragging(false);
    Base::Clock::Advance(0.3);
    Base::MainQueue().RunDue();
    EXPECT_EQ(player().playerState(), psBuilding);
}

TEST_F(PreviewPlayingTest, PlaybackGoesOnWhileTheWindowTurns)
{
    Studio::Append(project, app.studio().AddVideo("sea.mov", 8));
    openAt(0);
    driver.tap("playbutton");
    ASSERT_TRUE(speaker.playUntil(driver, [&] { return now() > 60; }));

    driver.rotate();
    const int64_t turnedAt = now();
    EXPECT_TRUE(globals().isPlaying());
    EXPECT_TRUE(speaker.playUntil(driver, [&] { return now() > turnedAt + 60; })) << turnedAt;
    driver.rotate();
    EXPECT_EQ(player().playerState(), psPlaying);
}

TEST_F(PreviewTest, SplittingAllTracksIsOneUndoStep)
{
    const TrackHandle audio = project->GetTrackForType(ttBackgroundAudio, 1);
    audio->PlaceClipAtTime(audio->CreateClip(app.studio().AddSong("song.m4a", 2)), {});
    openAt(600);
    driver.tap("splitclipbutton");
    driver.settle();
    EXPECT_FALSE(driver.find("Audio 1"));
    driver.tap("All Tracks");
    driver.settle();
    EXPECT_EQ(project->GetTrack(0)->GetClipCount(), 2);
    EXPECT_EQ(audio->GetClipCount(), 2);
    EXPECT_EQ(undoAll(), 1);
}

TEST_F(PreviewTest, TheMarksTrimTheClipThatIsDraggedOutAndKeepTheirDistance)
{
    openAt(0);
    driver.rotate();
    const AssetHandle source = app.studio().AddVideo("long.mov", 60);

    struct Moves {
        const char* first;
        double firstTo;
        const char* second;
        double secondTo;
        int64_t start;
        int64_t duration;
    };
    for (const Moves& moves :
         {Moves{"markIn", 0.25, "markOut", 0.75, 9000, 18000}, Moves{"markOut", 0.5, "markIn", 0.9, 16560, 1440},
          Moves{"markIn", 0.5, "markOut", 0.1, 18000, 1440}}) {
        // The drag of a clip takes the preview back to the project, so the source is shown anew, from end to end.
        app.editor().switchToSourcePlayer(source);
        waitForPlayer();
        const UI::View& slider = driver.view("timeSlider");
        const double tick = 36000 / slider.width();
        driver.drag(driver.view(moves.first), {slider, {slider.width() * moves.firstTo, -22}});
        driver.drag(driver.view(moves.second), {slider, {slider.width() * moves.secondTo, -22}});
        if (moves.start == 9000)
            driver.saveScreenshot("preview-marks-portrait");

        driver.down(picture());
        driver.move({picture(), {40, 40}});
        const ClipHandle clip = globals().getDragClip();
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->GetMedia(0)->GetStartTime().value, moves.start, tick) << moves.second;
        EXPECT_NEAR(clip->GetDuration().value, moves.duration, moves.duration == 1440 ? 1 : 2 * tick) << moves.second;
        driver.key(Qt::Key_Escape);
        driver.up();
    }
}

/// Of the sound that the players hand to the speaker.
constexpr int kSampleRate = 48000;

/// The amplitude of a sine of `hertz` in the tenth of a second from `start`.
double toneIn(const std::vector<float>& samples, double start, double hertz)
{
    constexpr int kCount = kSampleRate / 10;
    std::complex<double> sum;
    for (int index = 0; index < kCount; ++index)
        sum += double(samples.at(size_t(start * kSampleRate) + index))
               * std::polar(1.0, 2 * std::numbers::pi * hertz * index / kSampleRate);
    return 2 * std::abs(sum) / kCount;
}

/// Between two videos lies a title that is not rendered, whose scene is all orange.
class PreviewPlaybackTest : public PreviewPlayingTest {
protected:
    void SetUp() override
    {
        appendTitle();
        Studio::Append(project, app.studio().AddVideo("sea.mov", 2));
        openAt(600);
    }

    void appendTitle()
    {
        std::string scene;
        {
            const IMGAdapter::IMGLock lock;
            Support::SceneMaker maker;
            const auto plane = maker.Add("Plane");
            Support::SceneMaker::Set(plane,
                                     {{"ObjectColorRed", 1.0}, {"ObjectColorGreen", 0.6}, {"ObjectColorBlue", 0.0}});
            scene = maker.ToText();
        }
        Studio::Append(project, app.studio().AddTemplate(atTitle, "Orange", scene, 0), 1200);
    }

    /// Takes a block of sound, and answers whether playing has moved on from `before`, or has ended. Then the block
    /// that was taken is the one that the new time begins with, and it is added to `heard`. Blocks taken while the
    /// clock waits for the sound to flow are not heard.
    bool takeSound(int64_t before, std::vector<float>& heard)
    {
        const std::vector<float> block = speaker.take();
        if (now() == before)
            return !globals().isPlaying();
        heard.insert(heard.end(), block.begin(), block.end());
        return true;
    }

    /// The share of the preview's picture that is black.
    double blackShare()
    {
        const QImage picture = driver.screenshot().copy(app.editor().compFrame().toRect());
        int black = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                black += qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24;
            }
        }
        return double(black) / std::max(1, picture.width() * picture.height());
    }
};

TEST_F(PreviewPlaybackTest, PlaysWithSoundAndShowsNoBlackFrameIntoTheLiveTitleAndBack)
{
    // The paused preview may not show the picture of the first video yet, and play would begin on the one it showed
    // before the seek.
    ASSERT_TRUE(driver.waitUntil([&] { return blackShare() < 0.5; }));
    driver.tap("playbutton");
    std::map<int64_t, double> blackAt;
    std::vector<float> heard;
    // Each frame of the play is looked at, for as long as looking takes.
    while (globals().isPlaying()) {
        const int64_t before = now();
        ASSERT_TRUE(driver.waitUntil([&] { return takeSound(before, heard); })) << "after " << before;
        if (globals().isPlaying())
            blackAt[now()] = blackShare();
    }
    for (const int64_t boundary : {1200, 2400})
        EXPECT_TRUE(blackAt.contains(boundary)) << "at " << boundary;
    for (const auto& [time, share] : blackAt)
        EXPECT_LT(share, 0.5) << "at " << time;

    ASSERT_GT(heard.size(), size_t(kSampleRate));
    for (const double start : {0.1, 0.5}) {
        EXPECT_NEAR(toneIn(heard, start, 440), 0.5, 0.1) << start;
        EXPECT_LT(toneIn(heard, start, 660), 0.05) << start;
    }
}

/// Stands in for a slow disk under one movie: off the main thread, which never waits on a file, opening the movie
/// waits until `open`.
class SlowMovie {
public:
    explicit SlowMovie(std::string path)
        : url(Platform::LibraryURLForPath(path))
    {
        AV::SetLibraryResolver([gate = _gate, url = url, path = std::move(path)](const std::string& asked) {
            if (asked != url)
                return Platform::InstalledMediaFolders().PathForURL(asked).value_or("");
            if (!Base::MainQueue().IsCurrent()) {
                std::unique_lock lock(gate->mutex);
                gate->opened.wait(lock, [&] { return gate->isOpen; });
            }
            return path;
        });
    }

    ~SlowMovie()
    {
        open();
        Platform::InstallMediaFolders(Platform::InstalledMediaFolders());
    }

    void open() const
    {
        const std::scoped_lock lock(_gate->mutex);
        _gate->isOpen = true;
        _gate->opened.notify_all();
    }

    const std::string url;

private:
    struct Gate {
        std::mutex mutex; ///< Guards `isOpen`.
        std::condition_variable opened;
        bool isOpen = false;
    };

    std::shared_ptr<Gate> _gate = std::make_shared<Gate>();
};

/// After the title comes a silent video that is slow to open, with a song that starts with it.
class PreviewLatePictureTest : public PreviewPlaybackTest {
protected:
    void SetUp() override
    {
        appendTitle();
        Support::MakeMovie(slowPath, {.seconds = 2, .sound = Support::Sound::None});
        Studio::Append(project, app.studio().AddAsset(atVideo, slowMovie.url, 2, "sea.mov"));
        Studio::Place(project, app.studio().AddSong("song.m4a", 2), 2400);
        openAt(600);
    }

    const std::string slowPath = app.studio().Files().Path("sea.mov");
    const SlowMovie slowMovie{slowPath};
};

TEST_F(PreviewLatePictureTest, TheTitlesBlackThatComesLateNeverShowsOverTheVideoAfterIt)
{
    ASSERT_TRUE(driver.waitUntil([&] { return blackShare() < 0.5; }));
    driver.tap("playbutton");
    // Into the title, where the pictures made ahead are the title's own.
    ASSERT_TRUE(speaker.playUntil(driver, [&] { return now() >= 1260; }));
    // Playing reaches the video before the preview hears of it, and the pictures made ahead are late: the video's
    // own cannot be made until it opens.
    ASSERT_TRUE(speaker.stallUntilSound());
    ASSERT_GE(now(), 2400);
    EXPECT_LT(blackShare(), 0.5) << "at " << now();

    slowMovie.open();
    ASSERT_TRUE(speaker.playUntil(driver, [&] { return now() >= 3000; }));
    EXPECT_LT(blackShare(), 0.5) << "at " << now();
}

/// The shipped montage of two zones after the video, under the playhead.
class PreviewMontageTest : public PreviewTest {
protected:
    PreviewMontageTest()
        : PreviewTest({.catalogues = true})
    {
    }

    void SetUp() override
    {
        const AssetHandle asset = GetAssetLibrary()->GetAssetForTitle("02M - Side by Side");
        ASSERT_TRUE(asset);
        montage = Studio::Append(project, asset, 600);
        openAt(1500);
    }

    /// Picks up a clip outside the preview, as the browser hands one over, and lets it go at `x`, `y` of the picture.
    void dropOnPicture(const Studio::Clip& carried, double x, double y)
    {
        const auto source = app.editor().view()->add(QRectF(60, 60, 40, 40));
        const auto drag = [carried](UI::LongPressGesture& press) {
            globals().setDragSource(dsOutside);
            globals().dragClip(carried, press);
        };
        source->addGesture<UI::LongPressGesture>(source.get(), drag, UI::LongPressGesture::Drags);
        driver.pickUp(*source);
        const QPointF zone(x * picture().width(), y * picture().height());
        driver.move({picture(), zone - QPointF(0, 20)});
        const auto player = globals().getRMPlayer();
        ASSERT_TRUE(driver.waitUntil([&] { return player->GetLiveClip() == montage && player->IsSceneLoaded(); }));
        driver.move({picture(), zone});
        driver.up();
        driver.settle();
    }

    MediaHandle inputHolding(const Studio::Asset& asset) const
    {
        for (long index = 1; index < montage->GetMediaCount(); ++index) {
            if (montage->GetMedia(index)->GetAsset()->GetURL() == asset->GetURL())
                return montage->GetMedia(index);
        }
        return nullptr;
    }

    Studio::Clip montage;
};

/// The dragged clips outlast the montage; what stays of them must be what the file gives back.
TEST_F(PreviewMontageTest, AZoneTakesNoMoreThanTheMontagesLength)
{
    const Studio::Asset photo = app.studio().AddPhoto("photo.jpg");
    const Studio::Asset video = app.studio().AddVideo("long.mov", 3);
    const Studio::Clip still = Studio::MakeClip(project, photo, 2400);
    still->GetMedia(0)->SetFadeInDuration({400});
    still->GetMedia(0)->SetFadeOutDuration({400});
    dropOnPicture(still, 0.75, 0.5);
    dropOnPicture(Studio::MakeClip(project, video, 1200, 600), 0.25, 0.5);

    for (const Studio::Asset& asset : {photo, video}) {
        const MediaHandle input = inputHolding(asset);
        ASSERT_TRUE(input) << asset->GetURL();
        EXPECT_EQ(input->GetDuration().value, 600);
    }
    EXPECT_EQ(inputHolding(video)->GetStartTime().value, 600);
    EXPECT_EQ(Support::Describe(Studio::Reopen(project)), Support::Describe(project));
}

class PreviewPhoneTest : public PreviewTest {
protected:
    PreviewPhoneTest()
        : PreviewTest({.device = UI::Window::Device::Phone})
    {
    }
};

TEST_F(PreviewPhoneTest, TakesTurnsWithTheBrowserAndHasNoFullScreen)
{
    openAt(600);
    EXPECT_FALSE(driver.find("previewPane"));
    driver.tap("compButton");
    driver.settle();
    EXPECT_TRUE(driver.find("playbutton"));
    EXPECT_FALSE(driver.find("fullscreenbutton"));
    driver.saveScreenshot("preview-phone");
}

} // namespace
