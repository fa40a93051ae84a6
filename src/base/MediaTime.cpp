#include "base/MediaTime.h"

#include "base/Assert.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Base {
namespace {

using Wide = __int128;

int64_t Saturated(Wide value)
{
    constexpr int64_t limit = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(std::clamp<Wide>(value, -limit, limit));
}

Wide Divide(Wide dividend, Wide divisor, Rounding rounding)
{
    const Wide quotient = dividend / divisor;
    const Wide remainder = dividend % divisor;
    switch (rounding) {
    case Rounding::Nearest:
        return quotient + 2 * remainder / divisor;
    case Rounding::Down:
        return quotient - (remainder < 0);
    case Rounding::Up:
        return quotient + (remainder > 0);
    case Rounding::TowardsZero:
        break;
    }
    return quotient;
}

} // namespace

MediaTime MediaTime::FromSeconds(double seconds, int32_t timescale)
{
    return {TruncateToInteger(std::round(seconds * timescale)), timescale};
}

MediaTime MediaTime::Rescaled(int32_t newTimescale, Rounding rounding) const
{
    KIV_ASSERT(timescale > 0 && newTimescale > 0);
    if (newTimescale == timescale)
        return *this;
    return {Saturated(Divide(Wide(value) * newTimescale, timescale, rounding)), newTimescale};
}

MediaTime operator+(MediaTime a, MediaTime b)
{
    const int64_t common = std::lcm<int64_t, int64_t>(a.timescale, b.timescale);
    const int32_t timescale =
        common <= std::numeric_limits<int32_t>::max() ? int32_t(common) : std::max(a.timescale, b.timescale);
    return {Saturated(Wide(a.Rescaled(timescale).value) + b.Rescaled(timescale).value), timescale};
}

std::weak_ordering operator<=>(MediaTime a, MediaTime b)
{
    return Wide(a.value) * b.timescale <=> Wide(b.value) * a.timescale;
}

TimeRange TimeRange::Intersection(const TimeRange& other) const
{
    const MediaTime from = std::max(start, other.start);
    return Between(from, std::max(from, std::min(End(), other.End())));
}

} // namespace Base
