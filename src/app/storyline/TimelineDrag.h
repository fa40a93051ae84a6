#pragma once

#include "app/globals/Handles.h"
#include "app/storyline/DropArea.h"

class TimelineController;
class TrackViewController;

/// The timeline's side of a clip drag. Everything it changes is inside the drag's transaction.
class TimelineDrag {
public:
    explicit TimelineDrag(TimelineController& timeline);

    DropArea& area() { return _area; }
    void dragClip(const ClipHandle& clip, UI::Gesture& gesture);

    /// Whether the current time has followed the finger away from the middle of the pane.
    bool didMoveTimeCursor() const { return _didMoveTimeCursor; }
    void setDidMoveTimeCursor(bool moved) { _didMoveTimeCursor = moved; }

private:
    // Positions are in the timeline's content.

    /// The audio row under the finger, or else the first, for a song; the video row for all other clips.
    TrackViewController* rowFor(const ClipHandle& clip, QPointF finger) const;
    double snappedToCut(const ClipHandle& clip, double x) const;
    int64_t timeAt(double x) const;

    void begin(const TrackViewController& row, double x);
    void pickUp(const ClipHandle& clip, double x);
    void showAsBar(const ClipHandle& clip, QPointF finger);
    void movePlayheadTo(double x);

    void drop(const ClipHandle& clip, double x);
    void insertPicture(const ClipHandle& clip, int64_t time);
    void insertTransition(const ClipHandle& clip, int64_t time);
    void dropAudio(const ClipHandle& clip, TrackViewController& row, double x);

    TimelineController& _timeline;
    DropArea _area;
    double _clipPickupOffset = 0; ///< From the left edge of the bar that was picked up to the finger.
    bool _didMoveTimeCursor = false;
};
