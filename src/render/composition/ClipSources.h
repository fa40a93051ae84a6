#pragma once

#include "render/composition/MediaSource.h"

namespace TimelineModel {
class Clip;
}

namespace RenderModel {

/// The picture and the sound of a clip, each no longer than the clip.
struct ClipSources {
    MediaSource picture;
    MediaSource sound;
    bool isTemplate = false;
    bool isRenderedTemplate = false;

    /// Empty for a clip without media.
    static std::optional<ClipSources> Of(const TimelineModel::Clip& clip);

    /// Whether this source of the clip is to be stretched over its target instead of played.
    bool IsStill(const MediaSource& source) const { return source.HasStillMarker() && !isRenderedTemplate; }

    /// What a transition of that length plays after the clip's end, and before its start. It may be less, or nothing.
    ClipSources TailHandle(Base::MediaTime length) const;
    ClipSources HeadHandle(Base::MediaTime length) const;
};

/// The clip's span on its track.
Base::TimeRange TargetRange(const TimelineModel::Clip& clip);

} // namespace RenderModel
