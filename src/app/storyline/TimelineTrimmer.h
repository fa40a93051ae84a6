#pragma once

#include "app/globals/Handles.h"
#include "model/timeline/ITrack.h"

#include <array>

class TimelineController;
class TrackViewController;
class TrimHandle;

namespace UI {
class Gesture;
}

/// Keeps the two trim handles on the selected clip, and trims it when one is dragged. While the finger moves only the
/// views change; the project does on release.
class TimelineTrimmer {
public:
    explicit TimelineTrimmer(TimelineController& timeline);

    /// In front of all else in the pane.
    void addHandles();
    /// Around the selected clip or, in the precision trimmer, one of them on the cut.
    void refreshTrimHandles();
    void leavePrecisionMode();
    void forgetTrim() { _trim.reset(); }

private:
    using TrimPosition = TimelineModel::TrimPosition;

    struct Trim {
        ClipHandle clip;
        TrimPosition position;
        TrackViewController& row;
        long index;
        std::array<int64_t, 2> limits; ///< In ticks, for either direction.
    };

    /// How far the finger has taken the edge, within the limits.
    struct Move {
        TimelineModel::TrimDirection direction;
        int64_t amount;
        double x; ///< In the timeline's content.
        bool isAtLimit;

        int64_t ticks() const { return direction == TimelineModel::tdLater ? amount : -amount; }
    };

    TrimHandle& handle(TrimPosition position) const { return *_handles[position]; }
    TrimHandle& otherHandle(TrimPosition position) const { return *_handles[1 - position]; }
    void placeHandle(TrimPosition position, int64_t time, double width, TrackViewController& row);
    void updatePrecisionTrimmerHandles();

    void trim(TrimPosition position, const UI::Gesture& gesture);
    void beginTrim(TrimPosition position);
    Move moveTo(double x) const;
    void showOnHandles(const Move& move);
    void showInRow(const Move& move);
    MediaHandle previewedMedia() const;
    TimelineModel::Time previewTime(const Move& move) const;
    void applyTrim(const Move& move);
    void endTrim(bool cancelled);

    TimelineController& _timeline;
    std::array<std::shared_ptr<TrimHandle>, 2> _handles;
    std::optional<Trim> _trim;
};
