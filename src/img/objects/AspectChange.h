#pragma once

#include <cmath>

namespace IMGObjectsStandard {

/// Whether a new raster, whose frame aspect is `aspectChange` times the old one, has another shape.
inline bool IsAspectChanged(double aspectChange)
{
    constexpr double kTolerance = 1e-5;
    return std::abs(aspectChange - 1.0) >= kTolerance;
}

} // namespace IMGObjectsStandard
