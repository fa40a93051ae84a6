#include "model/storage/StepReplay.h"

#include "model/storage/RowMapping.h"
#include "model/storage/TimelineArchive.h"
#include "model/timeline/MediaSetup.h"
#include "model/timeline/Timeline.h"

#include <array>
#include <functional>

namespace TimelineModel {

namespace {

/// A movie that was rendered after the step shows the scene and the inputs that the replay is taking away.
void DropRender(Clip& clip)
{
    if (clip.IsIMG() && clip.IsRendered()) {
        clip.ResetIsRendered();
        clip.GetMediaAt(0)->UpdateArchive();
    }
}

} // namespace

StepReplay::StepReplay(Timeline& timeline, TimelineArchive& archive)
    : _timeline(timeline)
    , _archive(archive)
{
    for (const auto& track : timeline.GetAllTracks()) {
        for (const auto& clip : track->GetAllClips())
            _clips.emplace(clip->GetClipID(), clip);
    }
}

const StepReplay::Operations& StepReplay::OperationsFor(ActionKind kind)
{
    // In the order of `ActionKind`.
    static constexpr auto kOperations = std::to_array<Operations>({
        {&StepReplay::UndoAddClip, &StepReplay::RedoAddClip},
        {&StepReplay::UndoUpdateClip, &StepReplay::RedoUpdateClip},
        {&StepReplay::UndoRemoveClip, &StepReplay::RedoRemoveClip},
        {&StepReplay::UndoAddMedia, &StepReplay::RedoAddMedia},
        {&StepReplay::UndoUpdateMedia, &StepReplay::RedoUpdateMedia},
        {&StepReplay::UndoRemoveMedia, &StepReplay::RedoRemoveMedia},
    });
    return kOperations.at(kind);
}

// A clip is recorded as added before its media and as removed after them, so it exists whenever they are replayed.

void StepReplay::Undo(const Transaction& step)
{
    for (auto action = step.actions.rbegin(); action != step.actions.rend(); ++action)
        std::invoke(OperationsFor(action->kind).undo, this, *action);
    Finish();
}

void StepReplay::Redo(const Transaction& step)
{
    for (const Action& action : step.actions)
        std::invoke(OperationsFor(action.kind).redo, this, action);
    Finish();
}

void StepReplay::Finish()
{
    for (const auto& track : _timeline.GetAllTracks())
        track->SortClipsByStart();
    _timeline.UpdateTransitionFlags();
    _timeline.UpdateDuration();
}

void StepReplay::RecreateClip(const ClipRow& row)
{
    const auto track = _timeline.GetTrackByID(row.trackID);
    const auto clip = track ? MakeClip(row, _timeline.GetProjectLink()) : nullptr;
    if (!clip)
        return;

    _clips[row.clipID] = clip;
    track->InsertClipInternal(clip);
    _archive.AddClip(*clip, *track);
}

void StepReplay::ChangeClip(const ClipUpdate& row)
{
    const auto clip = FindClip(row.clipID);
    if (!clip)
        return;

    clip->SetStartTime(Ticks(row.startTime));
    clip->SetDuration(Ticks(row.duration));
    if (!row.imgxml.empty() && row.imgxml != clip->GetIMGXML()) {
        clip->SetIMGXML(row.imgxml, false, true);
        DropRender(*clip);
    }
    _archive.UpdateClip(*clip, false);
}

void StepReplay::RemoveClip(const ClipRow& row)
{
    const auto track = _timeline.GetTrackByID(row.trackID);
    const auto clip = FindClip(row.clipID);
    if (!track || !clip)
        return;

    track->RemoveClipInternal(clip);
    _clips.erase(row.clipID);
}

void StepReplay::RecreateMedia(const MediaRow& row)
{
    const auto clip = FindClip(row.clipID);
    if (!clip)
        return;

    const auto media = MakeMedia(row, _timeline.GetProjectLink());
    clip->SetMedia(row.mediaIndex, media);
    PI_CheckMedia(*media);
    _archive.AddMedia(*clip, row.mediaIndex, *media);
}

void StepReplay::ChangeMedia(const MediaRow& row)
{
    const auto media = FindMedia(row);
    if (!media)
        return;

    if (row.mediaIndex > 0 && media->GetAsset()->GetURL() != row.assetUrl)
        DropRender(*FindClip(row.clipID));
    ApplyRow(row, *media);
    PI_CheckMedia(*media);
    _archive.UpdateMedia(*media);
}

/// The media stays with its clip, which the next action takes off the track.
void StepReplay::RemoveMedia(const MediaRow& row)
{
    const auto media = FindMedia(row);
    if (!media)
        return;

    // No snapshot names a movie that was rendered since, so nothing could ever play or delete it again.
    if (media->GetRenderedURL() != row.renderedUrl)
        media->SetRenderedURL({}, false);
    _archive.RemoveMedia(*media);
}

std::shared_ptr<Clip> StepReplay::FindClip(int clipID) const
{
    const auto found = _clips.find(clipID);
    return found == _clips.end() ? nullptr : found->second;
}

std::shared_ptr<Media> StepReplay::FindMedia(const MediaRow& row) const
{
    const auto clip = FindClip(row.clipID);
    return clip ? clip->GetMediaAt(row.mediaIndex) : nullptr;
}

} // namespace TimelineModel
