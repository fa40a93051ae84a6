#pragma once

#include "platform/media/Types.h"

#include <span>
#include <vector>

namespace AV {

/// A volume or an opacity over time. It is 1 until the first ramp and keeps each ramp's end value
/// until the next; where ramps overlap, the one that starts later holds.
class Envelope {
public:
    struct Ramp {
        TimeRange range;
        float from = 1;
        float to = 1;
    };

    void Set(float value, MediaTime time) { AddRamp(value, value, {time, MediaTime{}}); }
    void AddRamp(float from, float to, TimeRange range);

    float ValueAt(double seconds) const;
    /// The values at `seconds` and at every `step` after it.
    void Sample(double seconds, double step, std::span<float> values) const;
    /// In the order of their starts.
    const std::vector<Ramp>& Ramps() const { return _ramps; }

private:
    std::vector<Ramp> _ramps;
};

} // namespace AV
