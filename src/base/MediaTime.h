#pragma once

#include <compare>
#include <cstdint>

namespace Base {

enum class Rounding { Nearest, Down, Up, TowardsZero };

/// An exact time of a movie, value / timescale seconds. Times of different timescales add and compare exactly.
struct MediaTime {
    int64_t value = 0;
    int32_t timescale = 600; ///< Above 0.

    static MediaTime FromSeconds(double seconds, int32_t timescale = 600);

    double Seconds() const { return double(value) / timescale; }
    MediaTime Rescaled(int32_t newTimescale, Rounding rounding = Rounding::Nearest) const;

    MediaTime operator-() const { return {-value, timescale}; }
    MediaTime& operator+=(MediaTime other) { return *this = *this + other; }
    MediaTime& operator-=(MediaTime other) { return *this = *this - other; }

    /// In the least common timescale; where that does not fit, rounded to the finer of the two.
    friend MediaTime operator+(MediaTime a, MediaTime b);
    friend MediaTime operator-(MediaTime a, MediaTime b) { return a + -b; }
    friend std::weak_ordering operator<=>(MediaTime a, MediaTime b);
    friend bool operator==(MediaTime a, MediaTime b) { return (a <=> b) == 0; }
};

/// From `start` up to, but without, its end.
struct TimeRange {
    MediaTime start;
    MediaTime duration;

    static TimeRange Between(MediaTime from, MediaTime to) { return {from, to - from}; }

    MediaTime End() const { return start + duration; }
    bool IsEmpty() const { return duration.value <= 0; }
    bool Contains(MediaTime time) const { return time >= start && time < End(); }
    TimeRange Intersection(const TimeRange& other) const;

    bool operator==(const TimeRange&) const = default;
};

} // namespace Base
