#pragma once

#include "platform/media/Composition.h"

// Lays sources onto a composition track, whose segments follow each other without a gap from time 0.

namespace RenderModel {

/// What happens when a source is shorter than its target. A longer one is cut, unless it is scaled.
enum DiffAction {
    daFreezeLastFrame,
    daFreezeFirstFrame,
    daEmptyAfter,
    daEmptyBefore,
    daScaleToFit,
};

/// Appends an empty track with the next id. A sound track is silent wherever it is not told otherwise.
AV::CompositionTrack& AddTrack(AV::Composition& composition, AV::TrackKind kind);

/// The end of the last segment.
Base::MediaTime RunningEnd(const AV::CompositionTrack& track);

void AddEmptyRange(AV::CompositionTrack& track, Base::TimeRange target);

/// Covers all of `target`, and the gap before it, which must not lie before the running end.
void AddSegmentForMedia(AV::CompositionTrack& track, const std::string& url, int64_t sourceTrackID,
                        Base::TimeRange source, Base::TimeRange target, DiffAction action);

} // namespace RenderModel
