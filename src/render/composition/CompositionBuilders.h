#pragma once

#include "base/TimeUtilities.h"
#include "platform/media/Composition.h"

// Describe a project, a media or nothing at all to the media engine. They only read the model and open no file.
// A composition for `playback` is drawn at half its size. Any thread.

namespace TimelineModel {
class IMedia;
class ITimeline;
} // namespace TimelineModel

namespace RenderModel {

/// The whole project, as it is at one moment. Without a timeline it has no tracks.
AV::Composition CreateInternalComposition(const std::shared_ptr<TimelineModel::ITimeline>& timeline, AV::PixelSize size,
                                          bool playback);

/// The whole source of the media, without sound.
AV::Composition CreateInternalCompositionForMedia(const std::shared_ptr<TimelineModel::IMedia>& media,
                                                  AV::PixelSize size, bool playback);

AV::Composition CreateInternalBlankComposition(TimelineModel::Time duration, AV::PixelSize size, bool playback);

} // namespace RenderModel
