#pragma once

#include "model/timeline/IMedia.h"

#include <optional>
#include <vector>

namespace TimelineModel {
class IClip;
class ITimeline;
} // namespace TimelineModel

namespace RenderModel {

/// Everything that the pictures of a template clip depend on, copied from the project at one moment. A movie is still
/// good for its clip as long as the clip gives an equal recipe.
struct ClipRecipe {
    struct Input {
        std::string sourceRefID;
        /// A copy. Edits do not reach it, and the player's requests to the source provider cannot displace its own.
        std::shared_ptr<TimelineModel::IMedia> media;

        bool operator==(const Input& other) const;
    };

    std::string sceneXML;
    int64_t start = 0; ///< The tick of the movie at which the clip itself begins.
    int64_t end = 0;   ///< The tick of the movie's last frame, after a transition that follows the clip.
    std::vector<Input> inputs;

    /// Empty for a clip without media.
    static std::optional<ClipRecipe> Of(TimelineModel::IClip& clip, const TimelineModel::ITimeline& timeline);

    bool operator==(const ClipRecipe&) const = default;
};

} // namespace RenderModel
