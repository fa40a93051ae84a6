#include "base/TimeUtilities.h"

#include "base/Text.h"

#include <algorithm>
#include <utility>

namespace TimelineModel {
namespace {

struct Rate {
    int64_t timescale;
    int64_t step;
    int64_t framesPerSecond;
};

Rate RateOf(Timecode timecode)
{
    switch (timecode) {
    case tc24:
        return {600, 25, 24};
    case tc25:
        return {600, 24, 25};
    case tc2997Drop:
        return {10000, 2997, 30};
    case tc60:
        return {600, 10, 60};
    default:
        return {600, 20, 30};
    }
}

/// Drop-frame counting skips the numbers 00 and 01 of every minute but each tenth.
int64_t WithDroppedNumbers(int64_t frame)
{
    constexpr int64_t framesInTenMinutes = 17982;
    constexpr int64_t framesInShortMinute = 1798;
    return frame + 18 * (frame / framesInTenMinutes) + 2 * ((frame % framesInTenMinutes - 2) / framesInShortMinute);
}

struct Digits {
    long long hours, minutes, seconds, frames;
};

Digits DigitsOf(Time time, Timecode timecode)
{
    const Rate rate = RateOf(timecode);
    int64_t frame = std::abs(time.value / rate.step);
    if (timecode == tc2997Drop)
        frame = WithDroppedNumbers(frame);
    const int64_t second = frame / rate.framesPerSecond;
    return {second / 3600, second / 60 % 60, second % 60, frame % rate.framesPerSecond};
}

std::string CompactText(const Digits& digits)
{
    if (digits.hours > 0)
        return Base::Format("%lld:%02lld:%02lld.%02lld", digits.hours, digits.minutes, digits.seconds, digits.frames);
    if (digits.minutes > 0)
        return Base::Format("%lld:%02lld.%02lld", digits.minutes, digits.seconds, digits.frames);
    return Base::Format("%lld.%02lld", digits.seconds, digits.frames);
}

std::string UnitsText(const Digits& digits)
{
    std::string text;
    for (const auto& [count, unit] :
         {std::pair{digits.hours, 'h'}, {digits.minutes, 'm'}, {digits.seconds, 's'}, {digits.frames, 'f'}}) {
        if (count > 0)
            text += Base::Format("%s%lld%c", text.empty() ? "" : " ", count, unit);
    }
    return text;
}

} // namespace

int64_t TimeUtilities::GetTimeScaleForTimecode(Timecode timecode)
{
    return RateOf(timecode).timescale;
}

int64_t TimeUtilities::GetTimeStepForTimecode(Timecode timecode)
{
    return RateOf(timecode).step;
}

Time TimeUtilities::SnapTimeToStep(Time time, int64_t step)
{
    return {time.value - time.value % step, time.timescale};
}

Time TimeUtilities::SecondsToTime(double seconds, Timecode timecode)
{
    const int64_t timescale = GetTimeScaleForTimecode(timecode);
    return {Base::TruncateToInteger(seconds * double(timescale)), timescale};
}

double TimeUtilities::TimeToSeconds(Time time)
{
    return double(time.value) / double(time.timescale);
}

int64_t TimeUtilities::TimeToSample(Time time, Timecode timecode)
{
    return time.value / GetTimeStepForTimecode(timecode);
}

Time TimeUtilities::PercentOfTime(Time time, double fraction, Timecode timecode)
{
    const Time part{Base::TruncateToInteger(double(time.value) * fraction), time.timescale};
    const int64_t snapped = SnapTimeToStep(part, GetTimeStepForTimecode(timecode)).value;
    return {std::max<int64_t>(std::min(snapped, time.value), 0), time.timescale};
}

std::string TimeUtilities::TimeToTimecode(Time time, Timecode timecode)
{
    const Digits digits = DigitsOf(time, timecode);
    if (timecode == tcCompact)
        return CompactText(digits);
    if (timecode == tcUnits)
        return UnitsText(digits);
    return Base::Format("%c%lld:%02lld:%02lld.%02lld", time.value < 0 ? '-' : ' ', digits.hours, digits.minutes,
                        digits.seconds, digits.frames);
}

} // namespace TimelineModel
