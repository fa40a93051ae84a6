#pragma once

#include "render/ISourceProvider.h"

#include <stop_token>

// What turns a source into the pixels of an input buffer. The loaders work on the caller's thread and call back
// exactly once before they return.

namespace AV {
class FrameReader;
}

namespace RenderModel {

/// Reads a movie forwards. One request at a time.
using ReadSession = std::shared_ptr<AV::FrameReader>;

/// A source time in ticks, kept between the media's first and last frame.
TimelineModel::Time WithinSource(const TimelineModel::IMedia& media, int64_t ticks);

} // namespace RenderModel

/// Null when the source has no picture.
RenderModel::ReadSession PI_RenderStartReadSession(const TimelineModel::IMedia& media, TimelineModel::Time start,
                                                   TimelineModel::Time duration);
/// A request that is still reading through the session finishes first.
void PI_RenderEndReadSession(RenderModel::ReadSession session);

/// Draws the session's first frame at or after `time`, placed by the media's transform. Without a session it reads
/// just the frame on show at that time.
void PI_RenderAndScaleMediaSampleToNemoBuffer(RenderModel::ReadSession session,
                                              const std::shared_ptr<TimelineModel::IMedia>& media,
                                              TimelineModel::Time time, const std::shared_ptr<Nemo::IBuffer>& buffer,
                                              const RenderModel::ProviderCallback& callback);

/// A photo of the user's library is drawn by the media's fit mode; a file, such as a template's artwork, is stretched.
/// A photo whose reading is stopped is an error.
void PI_LoadImageToNemoBuffer(const std::shared_ptr<TimelineModel::IMedia>& media, TimelineModel::Time time,
                              const std::shared_ptr<Nemo::IBuffer>& buffer,
                              const RenderModel::ProviderCallback& callback, std::stop_token stop = {});
