#include "base/Assert.h"
#include "base/Sqlite.h"
#include "benchmarks/support/Bench.h"
#include "support/model/Studio.h"

#include <algorithm>

namespace {

using namespace TimelineModel;
using Support::Studio;

constexpr int kRuns = 21;

struct Timings {
    double insert = 0;
    double undo = 0;
    double open = 0;
    double bareTransaction = 0;
};

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// What SQLite alone takes to move every clip of the project.
double MeasureBareTransaction(const std::string& path, int clipCount)
{
    Base::Sqlite::Database database;
    KIV_ASSERT(database.Open(path));
    int64_t start = 0;
    const auto moveAll = [&] {
        database.Execute("BEGIN");
        for (int id = 1; id <= clipCount; ++id)
            database.Execute("UPDATE Clips SET startTime=?, duration=? WHERE clipid=?", start += 600, 600, id);
        KIV_ASSERT(database.Execute("COMMIT"));
    };
    return Bench::Milliseconds(moveAll, kRuns);
}

Timings Measure(const Studio& studio, const Studio::Asset& video, int clipCount)
{
    const Studio::Project project = studio.NewProject();
    project->BeginTransaction("Fill", {}, nullptr);
    for (int count = 0; count < clipCount; ++count)
        Studio::Append(project, video);
    project->CommitTransaction({}, nullptr);

    const auto track = project->GetTrack(0);
    std::vector<double> inserts;
    std::vector<double> undos;
    for (int run = 0; run < kRuns; ++run) {
        inserts.push_back(Bench::Milliseconds([&] {
            project->BeginTransaction("Insert", {}, nullptr);
            track->InsertClip(track->CreateClip(video), track->GetClip(0));
            KIV_ASSERT(project->CommitTransaction({}, nullptr));
        }));
        undos.push_back(Bench::Milliseconds([&] {
            Time time;
            std::shared_ptr<IClip> selection;
            KIV_ASSERT(project->UndoTransaction(time, selection));
        }));
    }

    return {.insert = Median(inserts),
            .undo = Median(undos),
            .open = Bench::Milliseconds([&] { Studio::Reopen(project); }, kRuns),
            .bareTransaction = MeasureBareTransaction(project->GetPath(), clipCount)};
}

/// Microseconds per clip of appending `clipCount` clips to a new project in one transaction. The commit, whose
/// cost is mostly the disk's, is left out.
Bench::Cost AppendPerClip(const Studio& studio, const Studio::Asset& video, int clipCount)
{
    const Studio::Project project = studio.NewProject();
    project->BeginTransaction("Fill", {}, nullptr);
    const double time = Bench::Milliseconds([&] {
        for (int count = 0; count < clipCount; ++count)
            Studio::Append(project, video);
    });
    KIV_ASSERT(project->CommitTransaction({}, nullptr));
    return {.milliseconds = 1000 * time / clipCount};
}

/// Taking turns, and the best round of each, keeps other load on the machine out of the ratio.
Bench::Row AppendingRow(const Studio& studio, const Studio::Asset& video)
{
    std::vector<Bench::Cost> large, small;
    for (int round = 0; round < 9; ++round) {
        small.push_back(AppendPerClip(studio, video, 200));
        large.push_back(AppendPerClip(studio, video, 2000));
    }
    const auto best = [](const std::vector<Bench::Cost>& costs) {
        return std::ranges::min(costs, {}, &Bench::Cost::milliseconds).milliseconds;
    };
    return {"appending in one transaction, per clip: 2,000 / 200",    best(large), best(small), 1.3, "us",
            Bench::SpreadOf(large, small, &Bench::Cost::milliseconds)};
}

KIV_BENCHMARK(Editing)
{
    const Studio studio;
    const Studio::Asset video = studio.AddVideo("video.mov", 1);
    const Timings small = Measure(studio, video, 500);
    const Timings large = Measure(studio, video, 2000);

    Bench::Report({"insert at the head of 500 clips / bare SQLite", small.insert, small.bareTransaction, 3});
    Bench::Report({"its undo / bare SQLite", small.undo, small.bareTransaction, 3});
    Bench::Report({"insert, per 500 clips: at 2,000 / at 500", large.insert / 4, small.insert, 1.3});
    Bench::Report({"undo, per 500 clips: at 2,000 / at 500", large.undo / 4, small.undo, 1.3});
    Bench::Report({"opening, per 500 clips: at 2,000 / at 500", large.open / 4, small.open, 1.3});
    Bench::Report(AppendingRow(studio, video));
}

} // namespace
