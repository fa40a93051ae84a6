#pragma once

#include <memory>

namespace TimelineModel {
class ITimeline;
}

namespace RenderModel {

/// The clips of a project whose files are gone, counted as its composition stands in for them, so that whoever shares
/// the movie can be told. Any thread.
struct MissingClips {
    long pictures = 0; ///< Clips of the video tracks, which show the card that says that the clip is missing.
    long sounds = 0;   ///< Clips of the sound tracks, which are left out.

    /// None without a timeline.
    static MissingClips Of(const std::shared_ptr<TimelineModel::ITimeline>& timeline);
};

} // namespace RenderModel
