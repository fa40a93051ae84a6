#pragma once

#include "nemo/core/NemoLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace Nemo {

/// What one timer has measured, in milliseconds. The first run, which warms things up, is left out of min and max.
struct TimerValues {
    size_t count = 0;
    double first = 0;
    double min = 0;
    double max = 0;
    double average = 0;
    double total = 0;
};

/// A set of profiling timers, one for each row. Like the log it is dormant: nothing switches it on. Any thread.
class LogTimer {
public:
    struct TimerData {
        std::string name;
        std::vector<int64_t> startTicks;
        std::vector<int64_t> stopTicks; ///< Without any, the row times the intervals between its starts.

        TimerValues Summarize(int64_t ticksPerSecond) const;
    };

    /// Creates one row for each name.
    LogTimer(LogTopic topic, std::initializer_list<const char*> rowNames = {});

    /// The description is not kept.
    void SetMainDescription(const std::string&) {}
    /// Adds nameless rows before it if need be.
    void CreateTimer(size_t row, std::string name);
    void ClearAllTimers();

    /// Also counts the call: logging is decided anew for each period of 101 calls.
    bool IsLogging();
    bool IsForceLogging() const { return _forceLogging; }

    void Record(size_t row, int64_t startTick, int64_t stopTick);
    TimerValues GetTimerValues(size_t row) const;
    /// A row that has measured nothing is logged only if forced.
    void LogTimerInternal(size_t row, bool force);
    void LogAllTimers();

    static int64_t Now();

private:
    const LogTopic _topic;
    const bool _forceLogging = false;

    mutable std::recursive_mutex _mutex; ///< Guards all below.
    bool _periodLogging = false;
    int _callCounter = 0;
    std::vector<TimerData> _rows;
};

/// Times a scope in one row of a timer set, if that is logging.
class LogTimerSample {
public:
    LogTimerSample(LogTimer& timer, size_t row)
        : _timer(timer)
        , _row(row)
        , _startTick(LogTimer::Now())
    {
    }
    ~LogTimerSample();

    LogTimerSample(const LogTimerSample&) = delete;
    LogTimerSample& operator=(const LogTimerSample&) = delete;

private:
    LogTimer& _timer;
    const size_t _row;
    const int64_t _startTick;
};

} // namespace Nemo
