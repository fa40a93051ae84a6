#include "app/storyline/TimelineScale.h"

#include <algorithm>
#include <array>

using namespace TimelineModel;

namespace {

constexpr double kLabelDistance = 150;
constexpr std::array<int64_t, 9> kRoundSeconds{3600, 1800, 600, 300, 60, 30, 10, 5, 1};

/// Brings a count above twenty down to about ten, where that leaves the marks on round times.
int64_t thinnedOut(int64_t count)
{
    const int64_t tens = count / 10;
    if (tens < 2)
        return count;
    for (const int64_t divisor : {tens, tens + 1, tens - 1}) {
        if (count % divisor == 0)
            return count / divisor;
    }
    return count;
}

} // namespace

Time TimelineScale::frameAt(double pixels) const
{
    return TimeUtilities::SnapTimeToStep({std::max<int64_t>(0, pixelsToTimeValue(pixels)), timescale()}, frameStep());
}

RulerSpacing TimelineScale::rulerSpacing(double paneWidth) const
{
    const int64_t span = pixelsToTimeValue(kLabelDistance);
    const int64_t second = timescale();
    const int64_t frame = frameStep();
    const auto spacing = [span](int64_t unit, int64_t subUnit) {
        const int64_t increment = span / unit * unit;
        return RulerSpacing{increment, thinnedOut(increment / subUnit)};
    };

    for (size_t i = 0; i < kRoundSeconds.size(); ++i) {
        if (const int64_t unit = kRoundSeconds[i] * second; span >= unit)
            return spacing(unit, i + 1 < kRoundSeconds.size() ? kRoundSeconds[i + 1] * second : frame);
    }
    if (span < frame)
        return {frame, 1};
    if (timeValueToPixels(second) <= paneWidth)
        return {second, second / frame};
    return spacing(frame, frame);
}
