#pragma once

#include "base/Geometry.h"
#include "base/MediaTime.h"

#include <memory>
#include <optional>
#include <string>

namespace TimelineModel {
class Media;
}

namespace RenderModel {

/// Where the picture or the sound of a media really comes from: its own file, its rendered movie, that of a template's
/// input, or a placeholder.
struct MediaSource {
    std::string url;
    Base::TimeRange range;      ///< The part that the media uses.
    int64_t trackID = -1;       ///< -1 when the movie has no such track.
    int64_t sourceDuration = 0; ///< In ticks; see `HasStillMarker`.
    /// Where the source has material, as far as its media tells; see `MaterialOf`.
    Base::TimeRange extent;
    Base::AffineTransform transform;
    std::shared_ptr<TimelineModel::Media> usedMedia; ///< The media that this describes: the given one or its stand-by.

    /// Whether the source has no natural length, as photos, templates and placeholders have none.
    bool HasStillMarker() const;
};

/// The first tenth of a second of the shipped black movie, and of the one that says that a clip is missing.
MediaSource BlankVideo();
MediaSource MissingVideo();

/// `standBy` is the first replaceable input of a template clip, and stands in for it until it is rendered.
/// Empty without a media.
std::optional<MediaSource> GetMediaInfoVideo(const std::shared_ptr<TimelineModel::Media>& media,
                                             const std::shared_ptr<TimelineModel::Media>& standBy);

/// Where a sound has material: for a file's sound track its own start and end, which may lie inside the picture's.
/// Reads the file's description, so it is asked only where it matters, next to a transition.
Base::TimeRange MaterialOf(const MediaSource& sound);

/// A rendered movie has no sound, so that of a template is always its stand-by's.
std::optional<MediaSource> GetMediaInfoAudio(const std::shared_ptr<TimelineModel::Media>& media,
                                             const std::shared_ptr<TimelineModel::Media>& standBy);

} // namespace RenderModel
