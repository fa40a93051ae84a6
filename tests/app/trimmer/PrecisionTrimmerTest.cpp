#include "app/preview/PlayerController.h"
#include "model/timeline/Ticks.h"
#include "support/app/Application.h"

#include <gmock/gmock.h>

using namespace TimelineModel;
using Support::Studio;

namespace {

/// Two clips that meet at 2400. The second starts only 100 ticks into its source.
class PrecisionTrimmer : public testing::Test {
protected:
    explicit PrecisionTrimmer(UI::Window::Device device = UI::Window::Device::Tablet)
        : app({.device = device})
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

    /// Waits until the still is neither blank nor `other`.
    QImage still(const QString& name, const QImage& other = {})
    {
        const UI::View& preview = driver().view(name);
        const QRect area = preview.convertTo(preview.bounds(), nullptr).toRect();
        QImage picture;
        EXPECT_TRUE(driver().waitUntil(
            [&] {
                picture = driver().screenshot().copy(area);
                return picture != other && qGray(picture.pixel(area.width() / 4, area.height() / 2)) > 30;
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

class PrecisionTrimmerOnPhone : public PrecisionTrimmer {
protected:
    PrecisionTrimmerOnPhone()
        : PrecisionTrimmer(UI::Window::Device::Phone)
    {
    }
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

TEST_F(PrecisionTrimmer, LoopsAroundTheCutAndGivesThePlayerBack)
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
    ASSERT_TRUE(driver().waitUntil([&] { return !times.empty() && times.back() > 3600; }));
    driver().saveScreenshot("trimmer-loop");
    ASSERT_TRUE(driver().waitUntil([&] { return times.back() > 600 && times.back() < 2400; }));
    EXPECT_GE(std::ranges::min(times), 600);
    EXPECT_GE(std::ranges::max(times), 4200);

    tap("Done");
    EXPECT_EQ(player->superview(), home);
    globals().setCurrentTime(Ticks(4100), nullptr);
    driver().settle();
    app.editor().getCompPlayerController()->play();
    EXPECT_TRUE(driver().waitUntil([&] { return times.back() > 4500; }, 30));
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
