#pragma once

#include "app/storyline/StoryboardLayout.h"

/// What letting go of a clip would do to the primary track. Hovering shows it and dropping does it.
struct DropPlan {
    enum Action { Refuse, Insert, Replace };

    Action action = Refuse;
    /// The clip to replace or to insert before; for an insert it may be a special index of `ClipPosition`.
    long index = 0;

    /// Empty for the end of the track.
    ClipHandle target(const TimelineModel::ITrack& track) const;

    bool operator==(const DropPlan&) const = default;
};

DropPlan planStoryboardDrop(const TimelineModel::ITrack& track, const ClipHandle& dragged, ClipPosition position);

/// A transition goes to the cut nearest to `time`, in place of any that is there.
DropPlan planTimelineTransitionDrop(const TimelineModel::ITrack& track, const ClipHandle& transition, int64_t time);

/// The first of the project's `trackCount` audio tracks that has room for the song, or else the last of them.
TrackHandle chooseAudioTrack(const TimelineModel::ITimeline& timeline, long trackCount, const ClipHandle& song,
                             TimelineModel::Time start);
