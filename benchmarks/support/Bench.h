#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

/// A benchmark that runs once, measures Kiv and a reference side by side, and calls Bench::Report for each row.
#define KIV_BENCHMARK(name)                                                                                            \
    static void name();                                                                                                \
    [[maybe_unused]] static const auto* name##Entry =                                                                  \
        benchmark::RegisterBenchmark(#name, Bench::RunOnce, name)->Iterations(1);                                      \
    static void name()

namespace Bench {

struct Row {
    std::string name;
    double ours;
    double reference;
    double target; ///< The highest ratio of ours to the reference that is good enough.
    std::string unit = "ms";
};

/// Prints the row. A missed target makes the program fail.
void Report(const Row& row);

/// The median wall-clock time of several runs.
double Milliseconds(const std::function<void()>& work, int runs = 1);

/// Memory that this process holds now, and the most that it has held since ResetPeakMemory, in MiB.
double ResidentMemory();
double PeakMemory();
void ResetPeakMemory();

void RunOnce(benchmark::State& state, void (*body)());

} // namespace Bench
