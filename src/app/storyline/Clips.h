#pragma once

#include "app/globals/PrimaryTrack.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"

class QObject;

// What the storyline keeps asking about clips. Times are in ticks. An empty handle is of no type.

inline bool isOfType(const ClipHandle& clip, std::same_as<LibraryModel::AssetType> auto... types)
{
    return clip && ((clip->GetAssetType() == types) || ...);
}

inline bool isTransition(const ClipHandle& clip)
{
    return isOfType(clip, LibraryModel::atVTransition);
}

inline bool isAudio(const ClipHandle& clip)
{
    return isOfType(clip, LibraryModel::atAudio);
}

inline bool isVideoOrPhoto(const ClipHandle& clip)
{
    return isOfType(clip, LibraryModel::atVideo, LibraryModel::atPhoto);
}

inline int64_t startOf(const ClipHandle& clip)
{
    return clip->GetStartTime().value;
}

inline int64_t lengthOf(const ClipHandle& clip)
{
    return clip->GetDuration().value;
}

inline int64_t endOf(const ClipHandle& clip)
{
    return startOf(clip) + lengthOf(clip);
}

inline int64_t edgeOf(const ClipHandle& clip, TimelineModel::TrimPosition position)
{
    return position == TimelineModel::tpHead ? startOf(clip) : endOf(clip);
}

/// Where the playhead goes when the clip was dropped at `dropTime`. Titles and montages show most in their middle.
inline int64_t timeAfterDrop(const ClipHandle& clip, int64_t dropTime)
{
    const bool fadesIn = isOfType(clip, LibraryModel::atTitle, LibraryModel::atMontage);
    return fadesIn ? startOf(clip) + TimelineModel::HalfOf(lengthOf(clip)) : dropTime;
}

/// On the primary track; -1 for a clip that is elsewhere and for no selection.
long selectedPrimaryIndex();

/// Selects a clip that was just put on a track and tells everyone, even if picking it up had selected it silently.
void selectPlacedClip(const ClipHandle& clip, const QObject* sender);

/// Takes the clip off the primary track, with its transitions, when it is there, and tells everyone: a dropped clip
/// leaves its place as it takes the new one.
void takeOffTrack(const ClipHandle& clip, const QObject* sender);
