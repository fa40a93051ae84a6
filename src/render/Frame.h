#pragma once

#include "base/Geometry.h"
#include "base/MediaTime.h"
#include "model/timeline/Ticks.h"
#include "model/timeline/VideoTransform.h"
#include "platform/media/Bitmap.h"

// The project's frame, and the model's times and transforms as the media engine takes them.

namespace RenderModel {

/// Movies are rendered and compositions laid out at this size; a media's transform places its picture in it.
inline constexpr AV::PixelSize kFrameSize{1280, 720};

/// The length of a photo's movie, and of the part of a placeholder movie that is used.
inline constexpr int64_t kStillTicks = 60;

constexpr Base::MediaTime FromTicks(int64_t ticks)
{
    return {ticks, TimelineModel::kTicksPerSecond};
}

/// The model counts in ticks, whatever timescale a stored time claims.
constexpr Base::MediaTime ToMediaTime(TimelineModel::Time time)
{
    return FromTicks(time.value);
}

constexpr Base::AffineTransform ToAffineTransform(const TimelineModel::VideoTransform& transform)
{
    return {transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
}

} // namespace RenderModel
