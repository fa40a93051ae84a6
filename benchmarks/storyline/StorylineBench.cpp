#include "benchmarks/support/Bench.h"
#include "platform/ui/ScrollView.h"
#include "support/Waiting.h"
#include "support/app/Application.h"

#include <QApplication>

namespace {

constexpr int kFrames = 60;
constexpr double kFrameMilliseconds = 1000.0 / 60;

/// Milliseconds for one frame of scrolling, of zooming and of dragging, with the timeline full of bars.
std::array<double, 3> MillisecondsPerFrame(int clipCount)
{
    Support::Application app({.rewire = [](PageFactory& factory) { factory.preview = [] { return nullptr; }; }});
    Support::Driver& driver = app.driver();
    const auto project = app.studio().NewProject();
    const AssetHandle video = app.addLibraryVideo("clip.mp4", 4);
    project->BeginTransaction("", {}, nullptr);
    for (int count = 0; count < clipCount; ++count)
        app.studio().Append(project, video);
    project->CommitTransaction({}, nullptr);
    app.openEditor(project);
    globals().setCurrentTime({project->GetTimelineDuration().value / 2}, nullptr);
    driver.settle();

    // Back and forth, so that each run ends where it began.
    const auto measure = [&](const std::function<void(double direction)>& step) {
        const auto run = [&] {
            for (int frame = 0; frame < kFrames; ++frame) {
                step(frame < kFrames / 2 ? 1 : -1);
                driver.advance(1.0 / 60);
            }
        };
        return Bench::Milliseconds(run, 5) / kFrames;
    };
    auto& timeline = driver.view<UI::ScrollView>("timeline");
    const double scrolling = measure([&](double direction) { timeline.scrollByWheel({20 * direction, 0}); });
    driver.settle();
    const double zooming =
        measure([&](double direction) { driver.wheel(timeline, direction / 8, Qt::ControlModifier); });
    driver.settle();

    QPointF finger = Support::Driver::Spot(driver.view("storyboard")).position + QPointF(50, 0);
    driver.pickUp(finger);
    const double dragging = measure([&](double direction) {
        driver.move(finger += {10 * direction, 4 * direction}, 1);
    });
    driver.up();
    return {scrolling, zooming, dragging};
}

} // namespace

KIV_BENCHMARK(StorylineFrames)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    Support::SetEventPump([] { QApplication::processEvents(); });

    // The two sizes take turns, so that a change in the machine's load meets both.
    constexpr int kRounds = 3;
    constexpr size_t kWorks = 3;
    std::array<Bench::InTurns, kWorks> turns;
    for (int round = 0; round < kRounds; ++round) {
        const auto few = MillisecondsPerFrame(20);
        const auto many = MillisecondsPerFrame(500);
        for (size_t work = 0; work < kWorks; ++work) {
            turns[work].reference.push_back({.milliseconds = few[work]});
            turns[work].ours.push_back({.milliseconds = many[work]});
        }
    }
    for (size_t index = 0; const std::string work : {"scrolling", "zooming", "dragging"}) {
        const Bench::InTurns& measured = turns[index++];
        Bench::Report(measured.RowOf("storyline: " + work + " 500 clips, against 20", &Bench::Cost::milliseconds, 1.5));
        Bench::Report({"storyline: " + work + " 500 clips, against 1/60 s",
                       Bench::Median(measured.ours, &Bench::Cost::milliseconds), kFrameMilliseconds, 1});
    }
}
