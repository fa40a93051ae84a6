#include "app/storyline/Clips.h"

#include "app/globals/KivGlobals.h"

long selectedPrimaryIndex()
{
    const ClipHandle selected = globals().getSelectedClip();
    return selected ? primaryTrack()->GetClipIndex(selected) : -1;
}

void selectPlacedClip(const ClipHandle& clip, const QObject* sender)
{
    if (clip == globals().getSelectedClip())
        globals().setSelectedClip(nullptr, -1, nullptr);
    globals().setSelectedClipAndPost(clip, primaryTrack()->GetClipIndex(clip), nullptr, sender, false);
}

void takeOffTrack(const ClipHandle& clip, const QObject* sender)
{
    const TrackHandle track = primaryTrack();
    if (!track->IsClipInTrack(clip))
        return;
    track->RemoveClip(clip);
    globals().postUpdateTimeline(sender, tuRemove, track, clip);
}
