#include "base/URL.h"
#include "benchmarks/support/Bench.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/PhotoItem.h"
#include "platform/ui/TableView.h"
#include "support/Waiting.h"
#include "support/app/Application.h"
#include "support/media/TestMedia.h"

#include <QApplication>

namespace {

/// The time of one frame while the grid scrolls near its end, where the library has furthest to look.
double MillisecondsPerFrame(int itemCount)
{
    Support::Application app;
    const auto icon =
        Platform::PhotoItem(*PI_Paths_FileURLToPath(Support::MakePhoto(app.mediaFolder().Path("a.jpg")))).Icon();
    const auto library = LibraryModel::GetAssetLibrary();
    for (int number = 0; number < itemCount; ++number) {
        const auto asset = library->CreateAsset();
        asset->SetURL("library:///" + std::to_string(number) + ".mp4");
        asset->SetAssetType(LibraryModel::atVideo);
        asset->SetIconData(icon);
        library->AddAsset(asset);
    }
    app.openEditor(app.studio().NewProject());

    constexpr int kFrames = 100;
    constexpr double kPointsPerFrame = 20;
    UI::TableView& grid = *app.driver().all<UI::TableView>().front();
    const auto scroll = [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            grid.setContentOffset({0, grid.contentSize().height() - grid.height() - frame * kPointsPerFrame});
            app.driver().advance(1.0 / 60);
        }
    };
    return Bench::Milliseconds(scroll, 5) / kFrames;
}

} // namespace

KIV_BENCHMARK(GridScrolling)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    Support::SetEventPump([] { QApplication::processEvents(); });

    // The two sizes take turns, so that a change in the machine's load meets both, and the ratio is the median of
    // the rounds' own: one side's median may fall in a quick moment of the machine that the other's rounds miss.
    constexpr int kRounds = 5;
    const Bench::InTurns turns =
        Bench::MeasureInTurns([] { return Bench::Cost{.milliseconds = MillisecondsPerFrame(10'000)}; },
                              [] { return Bench::Cost{.milliseconds = MillisecondsPerFrame(100)}; }, kRounds);
    Bench::Report(
        turns.PairedRowOf("browser: frame of a grid of 10,000, against one of 100", &Bench::Cost::milliseconds, 1.3));
}
