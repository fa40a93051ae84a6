#include "app/storyline/DropRules.h"

#include "app/storyline/Clips.h"

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

DropPlan replacing(const ITrack& track, const ClipHandle& dragged, long index)
{
    return track.CanReplaceClip(dragged, track.GetClip(index)) ? DropPlan{DropPlan::Replace, index} : DropPlan();
}

DropPlan inserting(const ITrack& track, const ClipHandle& dragged, long index)
{
    const DropPlan plan{DropPlan::Insert, index};
    return track.CanInsertClip(dragged, plan.target(track)) ? plan : DropPlan();
}

/// A cut holds one transition at most.
DropPlan transitionAtGap(const ITrack& track, const ClipHandle& transition, long gap)
{
    const long next = gap == ClipPosition::kAfterLast ? track.GetClipCount() : std::max(gap, 0L);
    for (const long index : {next, next - 1}) {
        if (isTransition(track.GetClip(index)))
            return replacing(track, transition, index);
    }
    return inserting(track, transition, gap);
}

/// Presets never go onto a clip, nor titles onto a montage or a preset.
bool goesBeside(const ClipHandle& dragged, const ClipHandle& target)
{
    return isOfType(dragged, atPreset) || (isOfType(dragged, atTitle) && isOfType(target, atMontage, atPreset));
}

} // namespace

ClipHandle DropPlan::target(const ITrack& track) const
{
    return track.GetClip(index == ClipPosition::kBeforeFirst ? 0 : index);
}

DropPlan planStoryboardDrop(const ITrack& track, const ClipHandle& dragged, ClipPosition position)
{
    if (isTransition(dragged))
        return transitionAtGap(track, dragged, position.insert ? position.index : position.index + 1);

    if (!position.insert) {
        if (goesBeside(dragged, track.GetClip(position.index)))
            return inserting(track, dragged, position.index + 1);
        if (const DropPlan plan = replacing(track, dragged, position.index); plan.action == DropPlan::Replace)
            return plan;
    }
    return inserting(track, dragged, position.index);
}

DropPlan planTimelineTransitionDrop(const ITrack& track, const ClipHandle& transition, int64_t time)
{
    const long index = track.GetIndexAtTime(Ticks(time));
    const ClipHandle clip = track.GetClip(index);
    if (!clip)
        return {};
    return transitionAtGap(track, transition, time <= startOf(clip) + lengthOf(clip) / 2 ? index : index + 1);
}

TrackHandle chooseAudioTrack(const ITimeline& timeline, long trackCount, const ClipHandle& song, Time start)
{
    TrackHandle track;
    for (long index = 0; index < std::min(trackCount, timeline.GetTrackCountForType(ttBackgroundAudio)); ++index) {
        track = timeline.GetTrackForType(ttBackgroundAudio, index);
        if (!track->IsClipInRange(start, song->GetDuration()))
            break;
    }
    return track;
}
