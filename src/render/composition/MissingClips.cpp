#include "render/composition/MissingClips.h"

#include "model/timeline/Timeline.h"
#include "render/composition/ClipSources.h"

namespace RenderModel {

using namespace TimelineModel;

namespace {

bool IsVideo(const Track& track)
{
    return track.GetTrackType() == ttPrimaryVideo || track.GetTrackType() == ttVideo;
}

/// Of a video track: whether its picture is the card, which a template's missing input also brings.
bool ShowsMissingCard(const Clip& clip, const std::string& card)
{
    const auto sources = ClipSources::Of(clip);
    return sources && sources->picture.url == card;
}

/// Of a sound track: whether the composition leaves it out for its file.
bool IsMissingSound(const Clip& clip)
{
    const auto media = clip.GetMediaAt(0);
    return media && media->IsMissing();
}

} // namespace

MissingClips MissingClips::Of(const std::shared_ptr<ITimeline>& timeline)
{
    MissingClips missing;
    if (!timeline)
        return missing;

    const std::string card = MissingVideo().url;
    const auto& project = static_cast<const Timeline&>(*timeline);
    const auto lock = project.Lock();
    for (const auto& track : project.GetAllTracks()) {
        for (const auto& clip : track->GetAllClips()) {
            if (IsVideo(*track) && ShowsMissingCard(*clip, card))
                ++missing.pictures;
            else if (!IsVideo(*track) && IsMissingSound(*clip))
                ++missing.sounds;
        }
    }
    return missing;
}

} // namespace RenderModel
