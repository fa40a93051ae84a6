#pragma once

#include "base/TimeUtilities.h"
#include "platform/media/Bitmap.h"

#include <memory>
#include <string>

namespace AV {
class MovieWriter;
}

// A session writes one H.264 movie without sound, from frames of bytes B, G, R, A whose alpha is ignored.
// One thread at a time for each session.

using RenderSession = std::shared_ptr<AV::MovieWriter>;

/// Null when the movie cannot be created.
RenderSession PI_RenderSessionStart(const std::string& path, AV::PixelSize size, TimelineModel::Time frameDuration);

/// Frames come in the order of their times, the first at 0. Waits while the encoder is busy. False from the first
/// failure on.
bool PI_RenderSessionAddBuffer(const RenderSession& session, const uint8_t* pixels, size_t rowPitch,
                               TimelineModel::Time time, TimelineModel::Time duration);

/// Answers whether the movie is now complete at its path. Unless `ok` is set it is abandoned, and leaves no file.
bool PI_RenderSessionEnd(RenderSession session, bool ok);

/// An opaque copy of a frame.
std::shared_ptr<AV::Bitmap> PI_CreateImageFromBuffer(const uint8_t* pixels, size_t rowPitch, AV::PixelSize size);
