#include "app/preview/PlayerController.h"
#include "img/adapter/IMGLock.h"
#include "model/timeline/Ticks.h"
#include "platform/library/MediaFolders.h"
#include "support/app/Application.h"
#include "support/app/PreviewSpeaker.h"
#include "support/img/SceneMaker.h"
#include "support/media/TestMedia.h"

#include <gmock/gmock.h>

using namespace TimelineModel;
using Support::Studio;

namespace {

/// Two clips that meet at 2400. The second starts only 100 ticks into its source.
class PrecisionTrimmer : public testing::Test {
protected:
    explicit PrecisionTrimmer(UI::Window::Device device = UI::Window::Device::Tablet,
                              std::function<void(PageFactory&)> rewire = {})
        : app({.device = device, .rewire = std::move(rewire)})
    {
        globals().addPrecisionTrimmerStateChangeObserver(
            &observer, [this](Sender, const PrecisionTrimmerState& posted) { state = posted; });
    }

    Support::Driver& driver() { return app.driver(); }

    void openAt(int64_t time)
    {
        app.openEditor(project);
        globals().setCurrentTime(Ticks(time), nullptr);
        app.editor().showPrecisionTrimmerForCurrentLocation();
        driver().settle();
    }

    void tap(const QString& nameOrText)
    {
        driver().tap(nameOrText);
        driver().settle();
    }
    bool shows(const QString& name) { return driver().find(name) != nullptr; }
    QString offsets()
    {
        return driver().view("outTimeLabel").displayedText() + ' ' + driver().view("inTimeLabel").displayedText();
    }

    QImage screenshotOf(const QString& name)
    {
        const UI::View& preview = driver().view(name);
        return driver().screenshot().copy(preview.convertTo(preview.bounds(), nullptr).toRect());
    }

    /// Waits until the still is neither blank nor `other`.
    QImage still(const QString& name, const QImage& other = {})
    {
        QImage picture;
        EXPECT_TRUE(driver().waitUntil(
            [&] {
                picture = screenshotOf(name);
                return picture != other && qGray(picture.pixel(picture.width() / 4, picture.height() / 2)) > 30;
            },
            30));
        return picture;
    }

    Support::Application app;
    Studio::Project project = app.studio().NewProject();
    AssetHandle video = app.addLibraryVideo("clip.mov", 6);
    Studio::Clip first = Studio::Append(project, video, 2400, 600);
    Studio::Clip second = Studio::Append(project, video, 2400, 100);
    QObject observer;
    PrecisionTrimmerState state;
};

/// A template between the two clips, whose drop zones show numbered videos from 600 ticks into them: a title with red
/// letters, a montage, or a picture in picture with an orange inset on the right.
class PrecisionTrimmerBesideTemplates : public PrecisionTrimmer {
protected:
    enum class Kind { Title, Montage, PictureInPicture };

    Studio::Clip insertTemplate(Kind kind)
    {
        const IMGAdapter::IMGLock lock;
        Support::SceneMaker scene;
        scene.Set(scene.GetScene(), {{"SceneTimeMode", "tmStretch"}});
        scene.AddDropZone("Plane");
        if (kind == Kind::PictureInPicture)
            scene.AddDropZone("PIP", {{"PipX", 0.7}, {"PipWidth", 0.3}, {"PipHeight", 0.3}});
        if (kind == Kind::Title) {
            const auto look = scene.AddLook({{{"FillColorRed", 1.0}, {"FillColorGreen", 0.0}, {"FillColorBlue", 0.0}}});
            scene.AddText("Hi", scene.AddFont(100), look, {{"PositionY", -0.3}});
        }
        const int inputs = kind == Kind::PictureInPicture ? 2 : 1;
        const auto type = kind == Kind::Title ? LibraryModel::atTitle : LibraryModel::atMontage;
        const auto asset = app.studio().AddTemplate(type, std::to_string(int(kind)), scene.ToText(), inputs);

        const Studio::Clip clip = Studio::MakeClip(project, asset, 2400);
        fill(clip->GetMedia(1), zoneVideo);
        if (kind == Kind::PictureInPicture)
            fill(clip->GetMedia(2), insetVideo);
        EXPECT_TRUE(project->GetTrack(0)->InsertClip(clip, second));
        return clip;
    }

    static void fill(const MediaHandle& zone, const AssetHandle& video)
    {
        zone->SetAsset(video);
        zone->SetStartTime(Ticks(600));
        zone->SetDuration(Ticks(2400));
        zone->UpdateArchive();
    }

    AssetHandle libraryVideo(const std::string& name, Support::Pixel colour)
    {
        const std::string path = app.mediaFolder().Path(name);
        Support::MakeMovie(path, {.seconds = 6, .width = 320, .height = 180, .colour = colour});
        return app.studio().AddAsset(LibraryModel::atVideo, Platform::LibraryURLForPath(path), 6, name);
    }

    static bool hasColour(const Support::Picture& picture, Support::Pixel colour)
    {
        const auto isNear = [&](Support::Pixel pixel) { return Support::IsNear(pixel, colour, 40); };
        return std::ranges::count_if(picture.pixels, isNear) > int(picture.pixels.size() / 500);
    }

    /// Waits for it.
    void expectNumber(const QString& name, int number)
    {
        int shown = -1;
        EXPECT_TRUE(driver().waitUntil(
            [&] { return (shown = Support::FrameNumber(frameOf(screenshotOf(name)))) == number; }, 30))
            << name.toStdString() << " shows " << shown;
    }

    /// The frame inside the still, without the bars around it.
    Support::Picture frameOf(const QImage& still)
    {
        const QSizeF frame = QSizeF(16, 9).scaled(still.size(), Qt::KeepAspectRatio);
        const QRect area(QPoint((still.width() - frame.width()) / 2, (still.height() - frame.height()) / 2),
                         frame.toSize());
        const QImage picture = still.copy(area).convertToFormat(QImage::Format_RGB32);
        return Support::Picture::FromBGRA(picture.constBits(), picture.width(), picture.height(),
                                          picture.bytesPerLine());
    }

    AssetHandle zoneVideo = libraryVideo("zone.mov", {40, 200, 120});
    AssetHandle insetVideo = libraryVideo("inset.mov", {230, 140, 20});
};

class PrecisionTrimmerOnPhone : public PrecisionTrimmer {
protected:
    PrecisionTrimmerOnPhone()
        : PrecisionTrimmer(UI::Window::Device::Phone)
    {
    }
};

/// The test is the preview's speaker, and so its clock.
class PrecisionTrimmerPlaying : public PrecisionTrimmer {
protected:
    explicit PrecisionTrimmerPlaying(const Support::PreviewSpeaker& preview = {})
        : PrecisionTrimmer(UI::Window::Device::Tablet, preview.rewire())
        , speaker(preview)
    {
    }

    const Support::PreviewSpeaker speaker;
};

} // namespace

TEST_F(PrecisionTrimmer, StepsMoveTheChosenEdgeAndItsStill)
{
    openAt(2400);
    const QImage before = still("outPreview");
    tap("precisionTrimmerForwardOne");
    tap("precisionTrimmerForwardOne");
    EXPECT_EQ(offsets(), "+2 +0");
    EXPECT_EQ(first->GetDuration().value, 2440);
    EXPECT_EQ(globals().getCurrentTime().value, 2440);
    still("outPreview", before);

    tap("inPreview");
    for (int step = 0; step < 6; ++step)
        tap("precisionTrimmerBackOne");
    EXPECT_EQ(offsets(), "+2 -5");
    EXPECT_TRUE(shows("inNoMeat"));
    EXPECT_FALSE(state.canTrimOneFrameBack || state.canRollTrim);
    still("inPreview");
    driver().saveScreenshot("trimmer-landscape");

    driver().rotate();
    still("inPreview");
    driver().saveScreenshot("trimmer-portrait");
    tap("Done");
    tap("undoButton");
    EXPECT_EQ(project->GetTrack(0)->GetClip(1)->GetDuration().value, 2480);
}

TEST_F(PrecisionTrimmer, ARollNeedsRoomOnBothSides)
{
    openAt(2400);
    const std::string before = Support::Describe(project);
    tap("precisionTrimmerRoll");
    EXPECT_TRUE(state.canTrimOneFrameBack && !state.canTrimTenFrameBack);
    tap("precisionTrimmerBackTen");
    EXPECT_EQ(Support::Describe(project), before);
    EXPECT_EQ(offsets(), "+0 +0");

    tap("precisionTrimmerForwardTen");
    EXPECT_EQ(offsets(), "+10 +10");
    EXPECT_EQ(second->GetStartTime().value, 2600);
    EXPECT_EQ(project->GetTimelineDuration().value, 4800);
}

TEST_F(PrecisionTrimmer, JumpsFromCutToCutAsFarAsTheEnds)
{
    const auto third = Studio::Append(project, video, 2400, 600);
    const auto transition = Studio::MakeClip(project, app.studio().AddTransition());
    ASSERT_TRUE(project->GetTrack(0)->InsertClip(transition, third));
    const int64_t middle = transition->GetStartTime().value + transition->GetDuration().value / 2;
    openAt(0);
    EXPECT_FALSE(shows("outPreview") || shows("precisionTrimmerRoll"));
    EXPECT_TRUE(shows("inSelectionFrame"));

    const auto expectJumps = [&](const QString& button, std::initializer_list<int64_t> times) {
        for (const int64_t time : times) {
            tap(button);
            EXPECT_EQ(globals().getCurrentTime().value, time);
        }
    };
    expectJumps("precisionTrimmerNextCut", {2400, middle});
    EXPECT_EQ(globals().precisionTrimOutClip(), second);
    EXPECT_EQ(globals().precisionTrimInClip(), third);

    const int64_t end = project->GetTimelineDuration().value - kFrameTicks;
    expectJumps("precisionTrimmerNextCut", {end, end});
    EXPECT_FALSE(shows("inPreview"));
    expectJumps("precisionTrimmerPreviousCut", {middle, 2400, 0, 0});
}

TEST_F(PrecisionTrimmerPlaying, LoopsAroundTheCutAndGivesThePlayerBack)
{
    openAt(2400);
    const auto& player = app.editor().getCompPlayerController()->view();
    const UI::View* home = player->superview();

    // A start that is overtaken borrows nothing.
    driver().view<UI::Button>("precisionTrimmerLoop").press();
    driver().view<UI::Button>("precisionTrimmerLoop").press();
    driver().settle();
    EXPECT_EQ(player->superview(), home);

    std::vector<int64_t> times;
    globals().addCurrentTimeObserver(&observer, [&] { times.push_back(globals().getCurrentTime().value); });
    tap("precisionTrimmerLoop");
    EXPECT_TRUE(player->isDescendantOf(driver().view("inPreview")));
    ASSERT_TRUE(speaker.playUntil(driver(), [&] { return !times.empty() && times.back() > 3600; }));
    driver().saveScreenshot("trimmer-loop");
    ASSERT_TRUE(speaker.playUntil(driver(), [&] { return times.back() > 600 && times.back() < 2400; }));
    EXPECT_GE(std::ranges::min(times), 600);
    EXPECT_GE(std::ranges::max(times), 4200);

    tap("Done");
    EXPECT_EQ(player->superview(), home);
    globals().setCurrentTime(Ticks(4100), nullptr);
    driver().settle();
    app.editor().getCompPlayerController()->play();
    EXPECT_TRUE(speaker.playUntil(driver(), [&] { return times.back() > 4500; }));
}

TEST_F(PrecisionTrimmerOnPhone, FitsTheScreen)
{
    openAt(2400);
    const UI::View& trimmer = driver().view("precisionTrimmer");
    for (const auto& control : trimmer.subviews())
        EXPECT_TRUE(trimmer.bounds().contains(control->frame())) << control->objectName().toStdString();
    still("inPreview");
    EXPECT_FALSE(state.canRollTrim);
    driver().saveScreenshot("trimmer-phone");
}

TEST_F(PrecisionTrimmerBesideTemplates, ShowTheTemplateAtItsEdgeAndFollowItsSteps)
{
    const struct {
        Kind kind;
        std::optional<Support::Pixel> mark;
    } cases[] = {{Kind::Title, {{255, 0, 0}}}, {Kind::Montage, {}}, {Kind::PictureInPicture, {{230, 140, 20}}}};
    for (const auto& [kind, mark] : cases) {
        SCOPED_TRACE(int(kind));
        const auto clip = insertTemplate(kind);
        openAt(2400);
        const Support::Picture in = frameOf(still("inPreview"));
        EXPECT_EQ(Support::FrameNumber(in), 30);
        EXPECT_TRUE(!mark || hasColour(in, *mark));
        EXPECT_TRUE(hasColour(in, {40, 200, 120}));
        tap("inPreview");
        EXPECT_TRUE(shows("inSelectionFrame") && !shows("outSelectionFrame")) << "A tap on a template chooses its side";

        tap("precisionTrimmerNextCut");
        const QImage out = still("outPreview");
        EXPECT_EQ(Support::FrameNumber(frameOf(out)), 150);
        EXPECT_TRUE(!mark || hasColour(frameOf(out), *mark));
        driver().saveScreenshot(QString("trimmer-template-%1").arg(int(kind)));

        tap("outPreview");
        tap("precisionTrimmerForwardOne");
        tap("precisionTrimmerForwardOne");
        expectNumber("outPreview", 152);
        tap("Done");
        project->GetTrack(0)->RemoveClip(clip);
    }
}
