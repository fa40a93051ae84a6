#pragma once

#include <cstdint>
#include <string>

namespace TimelineModel {

/// A time of the project, in ticks. Nothing converts between timescales: times are compared by value.
struct Time {
    int64_t value = 0;
    int64_t timescale = 600;

    bool operator==(const Time&) const = default;
};

/// Selects a frame step and a text form. Stored in projects; any other value behaves as tc30.
enum Timecode : int32_t { tc24, tc25, tc2997Drop, tc30, tc60, tcCompact, tcUnits };

/// Conversions of project time. All of them truncate.
class TimeUtilities {
public:
    static int64_t GetTimeScaleForTimecode(Timecode timecode);
    static int64_t GetTimeStepForTimecode(Timecode timecode);

    /// Moves towards zero.
    static Time SnapTimeToStep(Time time, int64_t step);
    static Time SecondsToTime(double seconds, Timecode timecode);
    static double TimeToSeconds(Time time);

    /// The index of the frame that holds the time.
    static int64_t TimeToSample(Time time, Timecode timecode);

    /// A snapped fraction of the time, kept between 0 and the time itself.
    static Time PercentOfTime(Time time, double fraction, Timecode timecode);

    /// " 0:01:30.00", or "1:30.00" for tcCompact, or "1m 30s" for tcUnits.
    static std::string TimeToTimecode(Time time, Timecode timecode);
};

} // namespace TimelineModel
