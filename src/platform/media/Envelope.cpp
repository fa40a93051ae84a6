#include "platform/media/Envelope.h"

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

double StartOf(const Envelope::Ramp& ramp)
{
    return ramp.range.start.Seconds();
}

} // namespace

void Envelope::AddRamp(float from, float to, TimeRange range)
{
    _ramps.insert(std::ranges::upper_bound(_ramps, range.start.Seconds(), {}, StartOf), {range, from, to});
}

float Envelope::ValueAt(double seconds) const
{
    float value = 0;
    Sample(seconds, 0, {&value, 1});
    return value;
}

void Envelope::Sample(double seconds, double step, std::span<float> values) const
{
    auto next = std::ranges::upper_bound(_ramps, seconds, {}, StartOf);
    for (size_t index = 0; index < values.size(); ++index) {
        const double time = seconds + step * double(index);
        while (next != _ramps.end() && StartOf(*next) <= time)
            ++next;
        if (next == _ramps.begin()) {
            values[index] = 1;
            continue;
        }
        const Ramp& ramp = next[-1];
        const double done = ramp.range.IsEmpty() ? 1 : (time - StartOf(ramp)) / ramp.range.duration.Seconds();
        values[index] = done >= 1 ? ramp.to : ramp.from + (ramp.to - ramp.from) * float(done);
    }
}

} // namespace AV
