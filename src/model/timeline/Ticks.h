#pragma once

#include "base/TimeUtilities.h"

#include <cstdint>

// The editing rules count in ticks of 1/600 s and in frames of 1/30 s, whatever timecode a project displays.

namespace TimelineModel {

inline constexpr int64_t kTicksPerSecond = 600;
inline constexpr int64_t kFrameTicks = 20;
/// What a media's two fades leave unfaded between them.
inline constexpr int64_t kUnfadedTicks = 2 * kFrameTicks;
/// Thirty days, which stands for "no limit".
inline constexpr int64_t kUnlimitedTicks = 1'555'200'000;

constexpr Time Ticks(int64_t ticks)
{
    return {ticks, kTicksPerSecond};
}

inline int64_t SnapToFrame(int64_t ticks)
{
    return TimeUtilities::SnapTimeToStep(Ticks(ticks), kFrameTicks).value;
}

inline int64_t SecondsToTicks(double seconds)
{
    return TimeUtilities::SecondsToTime(seconds, tc30).value;
}

/// A share of `ticks` in whole frames, between none and all of it.
inline int64_t ShareOf(int64_t ticks, double fraction)
{
    return TimeUtilities::PercentOfTime(Ticks(ticks), fraction, tc30).value;
}

inline int64_t HalfOf(int64_t ticks)
{
    return ShareOf(ticks, 0.5);
}

} // namespace TimelineModel
