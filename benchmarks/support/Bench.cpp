#include "benchmarks/support/Bench.h"

#include "base/File.h"
#include "base/Heaps.h"
#include "base/Text.h"
#include "support/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <locale>
#include <stdexcept>

#include <time.h>

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bench {
namespace {

bool g_missedTarget = false;

/// The rows are the report.
class SilentReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

double StatusInMiB(std::string_view field)
{
    const std::string status = Base::ReadFile("/proc/self/status").value_or("");
    const size_t found = status.find(field);
    return found == status.npos ? 0 : Base::LeadingDouble(status.substr(found + field.size())) / 1024;
}

bool IsMet(const Row& row, double ratio)
{
    switch (row.bound) {
    case Row::Bound::AtMost:
        return ratio <= row.target;
    case Row::Bound::AtLeast:
        return ratio >= row.target;
    case Row::Bound::None:
        break;
    }
    return true;
}

std::string TargetOf(const Row& row)
{
    switch (row.bound) {
    case Row::Bound::AtMost:
        return Base::Format("%.2f", row.target);
    case Row::Bound::AtLeast:
        return Base::Format(">=%.2f", row.target);
    case Row::Bound::None:
        break;
    }
    return "-";
}

} // namespace

void Report(const Row& row)
{
    const double ratio = row.ratio.value_or(row.ours / row.reference);
    const bool met = IsMet(row, ratio);
    g_missedTarget |= !met;

    const auto figure = [&](double value) {
        return Base::Format("%.*f %s", value < 100 ? 2 : 0, value, row.unit.c_str());
    };
    const std::string spread =
        row.spread.empty() ? "" : Base::Format("%.2f-%.2f", row.spread.front(), row.spread.back());
    const std::string verdict = row.bound == Row::Bound::None ? "shown" : met ? "met" : "MISSED";
    std::printf("%-64s %12s %12s %7.2f %7s %11s  %s%s%s\n", row.name.c_str(), figure(row.ours).c_str(),
                figure(row.reference).c_str(), ratio, TargetOf(row).c_str(), spread.c_str(), verdict.c_str(),
                row.note.empty() ? "" : ", ", row.note.c_str());
    std::fflush(stdout);
}

double Milliseconds(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double ThreadMilliseconds(const std::function<void()>& work, int runs)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double start = now();
        work();
        times.push_back(now() - start);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

namespace {

double MillisecondsOf(const timeval& time)
{
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

double ProcessorMilliseconds(const rusage& usage)
{
    return MillisecondsOf(usage.ru_utime) + MillisecondsOf(usage.ru_stime);
}

/// The time that the cores which this process may run on have been busy since the machine started, for any process,
/// and taken from them by the host of a virtual machine ("steal").
double UsableCoresBusyMilliseconds()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    sched_getaffinity(0, sizeof(usable), &usable);
    std::ifstream stat("/proc/stat");
    stat.imbue(std::locale::classic());
    double ticks = 0;
    std::string name;
    while (stat >> name && name.starts_with("cpu")) {
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, waiting = 0, interrupts = 0, softInterrupts = 0,
                           steal = 0;
        stat >> user >> nice >> system >> idle >> waiting >> interrupts >> softInterrupts >> steal;
        stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        // The first line adds up every core.
        if (name == "cpu" || !CPU_ISSET(std::stoi(name.substr(3)), &usable))
            continue;
        ticks += double(user + nice + system + interrupts + softInterrupts + steal);
    }
    return 1000 * ticks / double(sysconf(_SC_CLK_TCK));
}

} // namespace

Cost RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ);
    rusage usage{};
    if (status != 0 || wait4(child, &status, 0, &usage) < 0 || status != 0)
        throw std::runtime_error(arguments.front() + " failed on " + arguments.back());
    return {.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            .processorMilliseconds = ProcessorMilliseconds(usage),
            .peakMiB = double(usage.ru_maxrss) / 1024};
}

Cost Measure(const std::function<void()>& work)
{
    ResetPeakMemory();
    rusage before{}, after{};
    const double busyBefore = UsableCoresBusyMilliseconds();
    getrusage(RUSAGE_SELF, &before);
    const double milliseconds = Milliseconds(work);
    getrusage(RUSAGE_SELF, &after);
    const double busy = UsableCoresBusyMilliseconds() - busyBefore;
    const double processor = ProcessorMilliseconds(after) - ProcessorMilliseconds(before);
    // The kernel counts in ticks of 10 ms, each core apart, so the difference may fall a little below zero.
    return {.milliseconds = milliseconds,
            .processorMilliseconds = processor,
            .peakMiB = PeakMemory(),
            .othersProcessorMilliseconds = std::max(0.0, busy - processor)};
}

double Median(const std::vector<Cost>& costs, double Cost::*figure)
{
    std::vector<double> values;
    for (const Cost& cost : costs)
        values.push_back(cost.*figure);
    std::ranges::sort(values);
    return values[values.size() / 2];
}

namespace {

std::vector<double> SortedRatios(const std::vector<Cost>& ours, const std::vector<Cost>& reference,
                                 double Cost::*figure)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < ours.size(); ++round)
        ratios.push_back(ours[round].*figure / reference[round].*figure);
    std::ranges::sort(ratios);
    return ratios;
}

} // namespace

std::vector<double> SpreadOf(const std::vector<Cost>& ours, const std::vector<Cost>& reference, double Cost::*figure)
{
    const std::vector<double> ratios = SortedRatios(ours, reference, figure);
    return {ratios.front(), ratios.back()};
}

Row InTurns::RowOf(std::string name, double Cost::*figure, double target, std::string unit) const
{
    return {std::move(name), Median(ours, figure), Median(reference, figure),
            target,          std::move(unit),      SpreadOf(ours, reference, figure)};
}

Row InTurns::PairedRowOf(std::string name, double Cost::*figure, double target, std::string unit) const
{
    Row row = RowOf(std::move(name), figure, target, std::move(unit));
    const std::vector<double> ratios = SortedRatios(ours, reference, figure);
    row.ratio = ratios[ratios.size() / 2];
    return row;
}

InTurns MeasureInTurns(const std::function<Cost()>& ours, const std::function<Cost()>& reference, int rounds)
{
    InTurns result;
    for (int round = 0; round < rounds; ++round) {
        result.reference.push_back(reference());
        result.ours.push_back(ours());
    }
    return result;
}

double ResidentMemory()
{
    return StatusInMiB("VmRSS:");
}

double PeakMemory()
{
    return StatusInMiB("VmHWM:");
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void RunOnce(benchmark::State& state, void (*body)())
{
    while (state.KeepRunning())
        body();
}

} // namespace Bench

int main(int argc, char** argv)
{
    // The heaps are set up as the program's, so that memory is measured as it would hold it.
    Base::SetUpHeaps();
    const Support::Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    Bench::SilentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return Bench::g_missedTarget;
}
