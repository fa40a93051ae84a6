#pragma once

#include "app/globals/Handles.h"
#include "model/timeline/ITrack.h"

#include <optional>

enum class PrecisionTrimSelection { Out, In, Both };

/// The boundary between two clips of a track, looking through a transition between them. Times are in ticks.
class Cut {
public:
    struct Range {
        int64_t markIn = 0;
        int64_t markOut = 0;
    };

    Cut() = default;
    /// Inside a clip, it is that clip's tail and has no in side.
    Cut(TrackHandle track, int64_t time);

    /// Where the cuts before and after `time` are; that of a transition is its middle.
    static std::optional<int64_t> previous(const TimelineModel::ITrack& track, int64_t time);
    static std::optional<int64_t> next(const TimelineModel::ITrack& track, int64_t time);

    bool operator==(const Cut&) const = default;

    /// The clips that end and start here. Either may be missing.
    const ClipHandle& out() const { return _outClip; }
    const ClipHandle& in() const { return _realInClip ? _realInClip : _inClip; }
    /// What follows the cut on the track: `in()`, unless two transitions stand in a row.
    const ClipHandle& following() const { return _inClip; }

    /// On the track, as the clips lie now. For a cut with at least one side.
    int64_t time() const;
    /// In the sources of the two clips: the frames that the stills show.
    int64_t outPoint() const;
    int64_t inPoint() const;
    /// Three seconds on either side, as far as the project goes.
    Range loopRange(int64_t projectDuration) const;

    /// How far all the selected edges can move together.
    int64_t room(PrecisionTrimSelection selection, TimelineModel::TrimDirection direction) const;
    /// Inside a transaction, which must be aborted when this fails.
    [[nodiscard]] bool trim(PrecisionTrimSelection selection, TimelineModel::TrimDirection direction,
                            int64_t amount) const;

private:
    int64_t transitionOverlap() const;

    TrackHandle _track;
    ClipHandle _outClip;
    ClipHandle _inClip;
    /// The clip after `_inClip`, if that is a transition.
    ClipHandle _realInClip;
};
