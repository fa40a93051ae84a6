#include "base/Assert.h"
#include "base/Sqlite.h"
#include "benchmarks/support/Bench.h"
#include "model/library/IAssetLibrary.h"
#include "support/model/Studio.h"

namespace {

using namespace TimelineModel;
using Support::Studio;

constexpr int kRuns = 21;

/// Each figure of one project, run by run.
struct Timings {
    std::vector<Bench::Cost> inserts;
    std::vector<Bench::Cost> undos;
    std::vector<Bench::Cost> opens;
};

/// What SQLite alone takes to move every clip of a project, in one transaction.
class BareTransaction {
public:
    BareTransaction(const std::string& path, int clipCount)
        : _clipCount(clipCount)
    {
        KIV_ASSERT(_database.Open(path));
    }

    Bench::Cost Measure()
    {
        return {.milliseconds = Bench::Milliseconds([&] {
                    _database.Execute("BEGIN");
                    for (int id = 1; id <= _clipCount; ++id)
                        _database.Execute("UPDATE Clips SET startTime=?, duration=? WHERE clipid=?", _start += 600, 600,
                                          id);
                    KIV_ASSERT(_database.Execute("COMMIT"));
                })};
    }

private:
    Base::Sqlite::Database _database;
    const int _clipCount;
    int64_t _start = 0;
};

Studio::Project Filled(const Studio& studio, const Studio::Asset& video, int clipCount)
{
    const Studio::Project project = studio.NewProject();
    project->BeginTransaction("Fill", {}, nullptr);
    for (int count = 0; count < clipCount; ++count)
        Studio::Append(project, video);
    project->CommitTransaction({}, nullptr);
    return project;
}

/// One insert at the head, its undo and a reopening, each scaled by `scale`.
void MeasureRun(const Studio::Project& project, const Studio::Asset& video, double scale, Timings& timings)
{
    const auto track = project->GetTrack(0);
    const auto cost = [&](const std::function<void()>& work) {
        return Bench::Cost{.milliseconds = scale * Bench::Milliseconds(work)};
    };
    timings.inserts.push_back(cost([&] {
        project->BeginTransaction("Insert", {}, nullptr);
        track->InsertClip(track->CreateClip(video), track->GetClip(0));
        KIV_ASSERT(project->CommitTransaction({}, nullptr));
    }));
    timings.undos.push_back(cost([&] {
        Time time;
        std::shared_ptr<IClip> selection;
        KIV_ASSERT(project->UndoTransaction(time, selection));
    }));
    timings.opens.push_back(cost([&] { Studio::Reopen(project); }));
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

/// Many short rounds in turns, and the median of their own ratios, keep other load on the machine out of the ratio.
Bench::Row AppendingRow(const Studio& studio, const Studio::Asset& video)
{
    Bench::InTurns perClip;
    for (int round = 0; round < 51; ++round) {
        perClip.reference.push_back(AppendPerClip(studio, video, 200));
        perClip.ours.push_back(AppendPerClip(studio, video, 2000));
    }
    return perClip.PairedRowOf("appending in one transaction, per clip: 2,000 / 200", &Bench::Cost::milliseconds, 1.3,
                               "us");
}

KIV_BENCHMARK(Editing)
{
    const Studio studio;
    const Studio::Asset video = studio.AddVideo("video.mov", 1);
    const Studio::Project small = Filled(studio, video, 500);
    const Studio::Project large = Filled(studio, video, 2000);
    // SQLite alone works on a project of its own, which the program then never reads.
    const Studio::Project untouched = Filled(studio, video, 500);
    BareTransaction bare(untouched->GetPath(), 500);

    // The two sizes and SQLite alone take turns, so that a change in the machine's load, or in the disk's, meets all
    // three; the large project is counted per 500 clips.
    Timings smalls, larges;
    std::vector<Bench::Cost> bares;
    for (int run = 0; run < kRuns; ++run) {
        MeasureRun(small, video, 1, smalls);
        MeasureRun(large, video, 500.0 / 2000, larges);
        bares.push_back(bare.Measure());
    }
    const auto row = [](std::string name, const std::vector<Bench::Cost>& ours,
                        const std::vector<Bench::Cost>& reference, double target) {
        return Bench::InTurns{ours, reference}.RowOf(std::move(name), &Bench::Cost::milliseconds, target);
    };

    Bench::Report(row("insert at the head of 500 clips / bare SQLite", smalls.inserts, bares, 2));
    Bench::Report(row("its undo / bare SQLite", smalls.undos, bares, 1.8));
    Bench::Report(row("insert, per 500 clips: at 2,000 / at 500", larges.inserts, smalls.inserts, 1.25));
    Bench::Report(row("undo, per 500 clips: at 2,000 / at 500", larges.undos, smalls.undos, 1.1));
    Bench::Report(row("opening, per 500 clips: at 2,000 / at 500", larges.opens, smalls.opens, 1.3));
    Bench::Report(AppendingRow(studio, video));
}

/// Once the library let a clip go and the file was read again in place, with the clips laid out anew, a step made
/// before is taken back on the file's rows, and the project is then read from them: an undo costs about an opening.
KIV_BENCHMARK(UndoAcrossAReading)
{
    const Studio studio;
    const Studio::Asset video = studio.AddVideo("video.mov", 1);
    const Studio::Asset leaving = studio.AddVideo("leaving.mov", 1);
    const Studio::Project project = Filled(studio, video, 2000);
    project->BeginTransaction("Last", {}, nullptr);
    Studio::Append(project, leaving);
    KIV_ASSERT(project->CommitTransaction({}, nullptr));

    const auto track = project->GetTrack(0);
    const auto library = LibraryModel::GetAssetLibrary();
    const auto readAgain = [&] {
        std::shared_ptr<IClip> selection;
        KIV_ASSERT(project->ReadAgain(selection));
    };
    // Many rounds, and the median of their own ratios: the two sides of a round meet the same load.
    Bench::InTurns turns;
    for (int run = 0; run < 2 * kRuns; ++run) {
        project->BeginTransaction("Insert", {}, nullptr);
        track->InsertClip(track->CreateClip(video), track->GetClip(0));
        KIV_ASSERT(project->CommitTransaction({}, nullptr));
        library->RemoveAsset(leaving);
        readAgain();
        turns.ours.push_back({.milliseconds = Bench::Milliseconds([&] {
                                  Time time;
                                  std::shared_ptr<IClip> selection;
                                  KIV_ASSERT(project->UndoTransaction(time, selection));
                              })});
        library->AddAsset(leaving);
        readAgain();
        turns.reference.push_back({.milliseconds = Bench::Milliseconds([&] { Studio::Reopen(project); })});
    }
    Bench::Report(
        turns.PairedRowOf("undo across a reading, 2,000 clips / their opening", &Bench::Cost::milliseconds, 1.5));
}

} // namespace
