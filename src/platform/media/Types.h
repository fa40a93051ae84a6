#pragma once

#include "base/Geometry.h"
#include "base/MediaTime.h"

namespace AV {

using Base::AffineTransform;
using Base::MediaTime;
using Base::TimeRange;

/// The timescale of the times that come from files. It holds multiples of 1/600 s and the usual frame rates exactly.
constexpr int32_t kFineTimescale = 720'000;

} // namespace AV
