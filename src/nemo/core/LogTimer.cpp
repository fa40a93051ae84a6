#include "nemo/core/LogTimer.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace Nemo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCallsPerPeriod = 101;

/// `spans` is not empty.
TimerValues SummarizeSpans(const std::vector<double>& spans)
{
    const auto [min, max] = std::minmax_element(spans.begin() + (spans.size() > 1 ? 1 : 0), spans.end());
    const double total = std::accumulate(spans.begin(), spans.end(), 0.0);
    return {spans.size(), spans.front(), *min, *max, total / double(spans.size()), total};
}

} // namespace

TimerValues LogTimer::TimerData::Summarize(int64_t ticksPerSecond) const
{
    const bool timesIntervals = stopTicks.empty();
    if (startTicks.empty() || (!timesIntervals && stopTicks.size() != startTicks.size()))
        return {};
    if (timesIntervals && startTicks.size() <= 2)
        return {.count = startTicks.size() - 1};

    std::vector<double> spans(timesIntervals ? startTicks.size() - 1 : startTicks.size());
    for (size_t index = 0; index < spans.size(); ++index) {
        const int64_t end = timesIntervals ? startTicks[index + 1] : stopTicks[index];
        spans[index] = double(end - startTicks[index]) * 1000 / double(ticksPerSecond);
    }
    return SummarizeSpans(spans);
}

LogTimer::LogTimer(LogTopic topic, std::initializer_list<const char*> rowNames)
    : _topic(topic)
{
    for (const char* name : rowNames)
        CreateTimer(_rows.size(), name);
}

int64_t LogTimer::Now()
{
    return Clock::now().time_since_epoch().count();
}

void LogTimer::CreateTimer(size_t row, std::string name)
{
    const std::lock_guard lock(_mutex);
    _rows.resize(std::max(_rows.size(), row + 1));
    _rows[row] = {.name = std::move(name)};
}

void LogTimer::ClearAllTimers()
{
    const std::lock_guard lock(_mutex);
    _callCounter = 0;
    for (TimerData& row : _rows) {
        row.startTicks.clear();
        row.stopTicks.clear();
    }
}

bool LogTimer::IsLogging()
{
    const std::lock_guard lock(_mutex);
    if (_callCounter == 0)
        _periodLogging = false;
    _callCounter = (_callCounter + 1) % kCallsPerPeriod;
    return _forceLogging || _periodLogging;
}

void LogTimer::Record(size_t row, int64_t startTick, int64_t stopTick)
{
    const std::lock_guard lock(_mutex);
    _rows[row].startTicks.push_back(startTick);
    _rows[row].stopTicks.push_back(stopTick);
}

TimerValues LogTimer::GetTimerValues(size_t row) const
{
    const std::lock_guard lock(_mutex);
    return _rows[row].Summarize(Clock::period::den / Clock::period::num);
}

void LogTimer::LogTimerInternal(size_t row, bool force)
{
    const std::lock_guard lock(_mutex);
    if (!IsLogging())
        return;
    if (const TimerValues values = GetTimerValues(row); values.count != 0 || force) {
        NEMO_LOG(_topic, "%s: count %zu, first %g, min %g, max %g, average %g, total %g\n", _rows[row].name.c_str(),
                 values.count, values.first, values.min, values.max, values.average, values.total);
    }
}

void LogTimer::LogAllTimers()
{
    const std::lock_guard lock(_mutex);
    if (!IsLogging() || _rows.empty())
        return;
    NEMO_LOG(_topic, "\nType\n\n");
    for (size_t row = 0; row < _rows.size(); ++row)
        LogTimerInternal(row, _rows.size() == 1);
    NEMO_LOG(_topic, "\n");
}

LogTimerSample::~LogTimerSample()
{
    if (_timer.IsLogging())
        _timer.Record(_row, _startTick, LogTimer::Now());
}

} // namespace Nemo
