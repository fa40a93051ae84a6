#include "benchmarks/support/Bench.h"

#include "base/File.h"
#include "base/Text.h"
#include "support/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <fstream>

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

} // namespace

void Report(const Row& row)
{
    const double ratio = row.ours / row.reference;
    const bool met = ratio <= row.target;
    g_missedTarget |= !met;

    const auto figure = [&](double value) {
        return Base::Format("%.*f %s", value < 100 ? 2 : 0, value, row.unit.c_str());
    };
    std::printf("%-64s %12s %12s %7.2f %7.2f  %s\n", row.name.c_str(), figure(row.ours).c_str(),
                figure(row.reference).c_str(), ratio, row.target, met ? "met" : "MISSED");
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
    const Support::Sandbox sandbox;
    benchmark::Initialize(&argc, argv);
    Bench::SilentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return Bench::g_missedTarget;
}
