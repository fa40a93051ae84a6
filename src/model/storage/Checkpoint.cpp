#include "model/storage/Checkpoint.h"

#include "base/Paths.h"

namespace TimelineModel {

Checkpoint::Checkpoint(Timeline& timeline)
    : _timeline(timeline)
    , _timelineState(timeline.GetState())
{
    size_t clipCount = 0;
    for (const auto& track : _timelineState.tracks)
        clipCount += _tracks.emplace_back(track, track->GetState()).second.clips.size();
    _clips.reserve(clipCount);
    _media.reserve(clipCount);

    for (const auto& [track, trackState] : _tracks) {
        for (const auto& clip : trackState.clips) {
            for (const auto& media : _clips.emplace_back(clip, clip->GetState()).second.media)
                _media.emplace_back(media, media->GetState());
        }
    }
}

void Checkpoint::Restore() const
{
    // Whatever was added since has lost its rows, whose ids will be given out again.
    _timeline.DropTracks();

    _timeline.SetState(_timelineState);
    for (const auto& [track, state] : _tracks)
        track->SetState(state);
    for (const auto& [clip, state] : _clips)
        clip->SetState(state);
    for (const auto& [media, state] : _media) {
        media->SetState(state);
        // A movie that was deleted in the meantime cannot be brought back.
        if (!state.renderedURL.empty() && !PI_Paths_FileExists(state.renderedURL))
            media->SetRenderedURL({}, false);
    }
}

} // namespace TimelineModel
