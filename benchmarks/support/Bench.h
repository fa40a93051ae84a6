#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// A benchmark that runs once, measures Kiv and a reference side by side, and calls Bench::Report for each row.
#define KIV_BENCHMARK(name)                                                                                            \
    static void name();                                                                                                \
    [[maybe_unused]] static const auto* name##Entry =                                                                  \
        benchmark::RegisterBenchmark(#name, Bench::RunOnce, name)->Iterations(1);                                      \
    static void name()

namespace Bench {

struct Row {
    /// How the target holds the ratio.
    enum class Bound {
        AtMost,  ///< The target is the highest ratio that is good enough.
        AtLeast, ///< The lowest.
        None,    ///< The ratio is shown beside rows that hold what it is made of, and held to nothing itself.
    };

    std::string name;
    double ours;
    double reference;
    double target; ///< What the ratio is held to, as `bound` says.
    std::string unit = "ms";
    /// The lowest and highest ratio of single rounds, where ours and the reference were measured in turns.
    std::vector<double> spread = {};
    /// The ratio that the target holds, where it is not ours over the reference.
    std::optional<double> ratio = {};
    Bound bound = Bound::AtMost;
    std::string note = {}; ///< Printed after the verdict.
};

/// Prints the row. A missed target makes the program fail.
void Report(const Row& row);

/// The median wall-clock time of several runs.
double Milliseconds(const std::function<void()>& work, int runs = 1);

/// The median processor time of this thread over several runs, which other load on the machine hardly moves.
double ThreadMilliseconds(const std::function<void()>& work, int runs = 1);

/// What some work cost: its wall-clock and processor time, and the peak resident size of the process that did it.
struct Cost {
    double milliseconds = 0;
    double processorMilliseconds = 0;
    double peakMiB = 0;
    /// What other processes took of the cores that this one may run on meanwhile; for work of this process.
    double othersProcessorMilliseconds = 0;
};

/// Runs a program to its end, which must be a success.
Cost RunProgram(std::vector<std::string> arguments);
/// Runs work of this process. The peak is that of the whole process, from the start of the work; the other processes'
/// time is read from what the kernel counts for each core.
Cost Measure(const std::function<void()>& work);

/// The median of one figure over several runs.
double Median(const std::vector<Cost>& costs, double Cost::*figure);
/// The lowest and highest ratio of one figure over rounds in which ours and the reference took turns.
std::vector<double> SpreadOf(const std::vector<Cost>& ours, const std::vector<Cost>& reference, double Cost::*figure);

/// Several runs of ours and of the reference, taking turns, so that a change in the machine's load meets both.
struct InTurns {
    std::vector<Cost> ours;
    std::vector<Cost> reference;

    /// The medians of one figure, and its spread.
    Row RowOf(std::string name, double Cost::*figure, double target, std::string unit = "ms") const;
    /// The same, with the median of the rounds' own ratios as the ratio: over many short rounds, a change in the
    /// machine's speed meets both sides of a round alike, while it may favour one side's median.
    Row PairedRowOf(std::string name, double Cost::*figure, double target, std::string unit = "ms") const;
};
InTurns MeasureInTurns(const std::function<Cost()>& ours, const std::function<Cost()>& reference, int rounds);

/// Memory that this process holds now, and the most that it has held since ResetPeakMemory, in MiB.
double ResidentMemory();
double PeakMemory();
void ResetPeakMemory();

void RunOnce(benchmark::State& state, void (*body)());

} // namespace Bench
