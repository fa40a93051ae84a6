#include "app/storyline/TimelineDrag.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"
#include "app/storyline/DropRules.h"
#include "app/storyline/TimelineController.h"
#include "platform/ui/Gesture.h"

using namespace TimelineModel;

namespace {

constexpr double kSnapDistance = 10;

} // namespace

TimelineDrag::TimelineDrag(TimelineController& timeline)
    : _timeline(timeline)
    , _area([&timeline] { timeline.scrollLeft(); }, [&timeline] { timeline.scrollRight(); })
{
}

void TimelineDrag::dragClip(const ClipHandle& clip, UI::Gesture& gesture)
{
    const UI::View& pane = _timeline.pane();
    QPointF finger = gesture.locationIn(&pane);
    TrackViewController* row = rowFor(clip, finger);
    if (!row)
        return;
    if (gesture.state() == UI::Gesture::State::Began)
        begin(*row, finger.x());
    if (gesture.isOver())
        globals().setIsScrubbing(false);
    // The clip leaves its place where the finger really is: near its edge, the snapped finger is already beyond.
    const double unsnappedX = finger.x();
    finger.setX(snappedToCut(clip, finger.x()));

    const DropArea::Event event = _area.track(gesture, gesture.locationIn(pane.superview()));
    if (event == DropArea::Event::Hover) {
        pickUp(clip, unsnappedX);
        showAsBar(clip, finger);
        movePlayheadTo(finger.x());
    } else if (event == DropArea::Event::Drop) {
        isAudio(clip) ? dropAudio(clip, *row, finger.x()) : drop(clip, finger.x());
    } else if (gesture.isOver() && globals().dragSource() == dsTimeline) {
        // The clip may never have left its track, but its bar has left the row.
        _timeline.layOutAgain();
    }
}

TrackViewController* TimelineDrag::rowFor(const ClipHandle& clip, QPointF finger) const
{
    return _timeline.row(isAudio(clip) ? _timeline.audioRowAt(finger.y()).value_or(1) : 0);
}

int64_t TimelineDrag::timeAt(double x) const
{
    return _timeline.scale().frameAt(x).value;
}

double TimelineDrag::snappedToCut(const ClipHandle& clip, double x) const
{
    const TimelineScale scale = _timeline.scale();
    const Time cut = globals().getTimeline()->GetTimeOfCutWithinRange(
        scale.frameAt(x - kSnapDistance), scale.frameAt(x + kSnapDistance), isTransition(clip));

    // Half a tick further, so that rounding cannot turn the cut into the frame before it.
    return cut.value < 0 ? x : scale.timeValueToPixels(cut.value) + 0.5 / scale.ticksPerPixel();
}

// Hovering

void TimelineDrag::begin(const TrackViewController& row, double x)
{
    globals().setIsScrubbing(true);
    const ClipView& bar = *ClipView::floating();
    _clipPickupOffset = bar.dragSource() == dsTimeline ? x - row.getClipRect(bar.index()).left() : 0;
}

/// A song leaves its track at once, any other clip when the finger has left its place.
void TimelineDrag::pickUp(const ClipHandle& clip, double x)
{
    const TrackHandle track = globals().getTimeline()->GetTrackForClip(clip);
    if (!track || (!isAudio(clip) && track->GetClipAtTime(Ticks(_timeline.scale().pixelsToTimeValue(x))) == clip))
        return;
    track->RemoveClip(clip);
    globals().postUpdateTimeline(isAudio(clip) ? &_timeline : nullptr, tuRemove, track, clip);
}

void TimelineDrag::showAsBar(const ClipHandle& clip, QPointF finger)
{
    ClipView& bar = *ClipView::floating();
    const UI::View& pane = _timeline.pane();
    const double length = _timeline.scale().timeValueToPixels(lengthOf(clip));
    const QSizeF size(_clipPickupOffset == 0 ? std::min(length, pane.width()) : length,
                      bar.representation() == crBar ? bar.height() : globals().audioTrackHeight());
    const QPointF origin = finger - QPointF(_clipPickupOffset, size.height() / 2);
    bar.setFrame({pane.convertTo(origin, bar.superview()), size});

    const bool isRefused =
        isTransition(clip)
        && planTimelineTransitionDrop(*primaryTrack(), clip, timeAt(finger.x())).action == DropPlan::Refuse;
    bar.setRepresentation(isRefused ? crNoDrop : crBar);
}

void TimelineDrag::movePlayheadTo(double x)
{
    _didMoveTimeCursor = true;
    globals().setCurrentTime(_timeline.scale().frameAt(x), &_timeline);
    globals().setPlayheadDirty(true);
    globals().setAudioDragOffset(x - _timeline.pane().bounds().center().x());
    globals().updatePlayheadPosition();
}

// Dropping

void TimelineDrag::drop(const ClipHandle& clip, double x)
{
    globals().trackWithPage("Timeline-Drop", KivGlobals::getStringForAssetType(clip->GetAssetType()));
    globals().setIsDragging(false);

    const TrackHandle track = primaryTrack();
    const int64_t time = timeAt(x);
    if (!track->IsClipInTrack(clip))
        isTransition(clip) ? insertTransition(clip, time) : insertPicture(clip, time);
    if (track->IsClipInTrack(clip))
        selectPlacedClip(clip, &_timeline);

    globals().postUpdateTimeline(&_timeline, tuInsert, track, clip);
    globals().setCurrentTime(Ticks(timeAfterDrop(clip, time)), nullptr);
}

void TimelineDrag::insertPicture(const ClipHandle& clip, int64_t time)
{
    const TrackHandle track = primaryTrack();
    if (time == 0) {
        track->InsertClip(clip, track->GetClip(0));
        return;
    }

    ClipHandle before = track->SplitClip(Ticks(time));
    if (!before)
        before = track->GetClipAtTime(Ticks(time));
    track->InsertClip(clip, before);
    globals().insertAutoTransitionBetweenClip(clip, before, track);
}

void TimelineDrag::insertTransition(const ClipHandle& clip, int64_t time)
{
    const TrackHandle track = primaryTrack();
    const DropPlan plan = planTimelineTransitionDrop(*track, clip, time);
    if (plan.action == DropPlan::Replace)
        track->ReplaceClip(clip, plan.target(*track), false);
    else if (plan.action == DropPlan::Insert)
        track->InsertClip(clip, plan.target(*track));
}

void TimelineDrag::dropAudio(const ClipHandle& clip, TrackViewController& row, double x)
{
    globals().trackWithPage("DoubleTap-Insert", KivGlobals::getStringForAssetType(clip->GetAssetType()));

    const Time start = _timeline.scale().frameAt(x - _clipPickupOffset);
    row.insertClip(clip, start);
    globals().setIsDragging(false);
    selectPlacedClip(clip, &_timeline);
    globals().setCurrentTime(start, nullptr);
}
