#include "app/storyline/StoryboardDrag.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"
#include "app/storyline/StoryboardController.h"
#include "platform/ui/Gesture.h"

using namespace TimelineModel;

namespace {

constexpr double kAudioHoverSeconds = 0.5;

QSizeF tileSizeOf(const ClipHandle& clip)
{
    const QSizeF size(globals().storyboardItemWidth(), globals().storyboardItemHeight());
    return isTransition(clip) ? size * KivGlobals::transitionSizeMultiplier() : size;
}

} // namespace

StoryboardDrag::StoryboardDrag(StoryboardController& storyboard)
    : _storyboard(storyboard)
    , _area([&storyboard] { storyboard.scrollLeft(); }, [&storyboard] { storyboard.scrollRight(); })
{
}

void StoryboardDrag::dragClip(const ClipHandle& clip, UI::Gesture& gesture)
{
    if (gesture.state() == UI::Gesture::State::Began) {
        _shiftDistance = tileSizeOf(clip).width() + StoryboardLayout::kSpacing;
        _lastHoveredIndex = -1;
    }

    const UI::View& strip = _storyboard.strip();
    const double finger = gesture.locationIn(&strip).x();
    const QPointF point = gesture.locationIn(globals().editor()->view().get());
    switch (_area.track(gesture, gesture.locationIn(strip.superview()))) {
    case DropArea::Event::Outside:
        return;
    case DropArea::Event::Leave:
        return leave(clip, gesture);
    case DropArea::Event::Hover:
        return isAudio(clip) ? hoverAudio(finger, point) : hover(clip, gesture, point);
    case DropArea::Event::Drop:
        return isAudio(clip) ? dropAudio(clip, finger) : drop(clip, finger);
    }
}

void StoryboardDrag::leave(const ClipHandle& clip, const UI::Gesture& gesture)
{
    _hoverTimer.Stop();
    _lastHoveredIndex = -1;
    _storyboard.cancelShift();

    const bool isFromStoryline = globals().dragSource() != dsOutside;
    if (ClipView* tile = ClipView::floating(); tile && isAudio(clip))
        tile->setRepresentation(isFromStoryline ? crNoDrop : crFloating);
    if (!isFromStoryline || gesture.state() != UI::Gesture::State::Ended)
        return;

    const TrackHandle track = primaryTrack();
    globals().postUpdateTimeline(&_storyboard, tuRemove, track, clip);
    if (const int64_t end = track->GetTrackDuration().value; globals().getCurrentTime().value > end)
        globals().setCurrentTime(Ticks(end < kFrameTicks ? end : end - kFrameTicks), &_storyboard);
}

void StoryboardDrag::select(long index)
{
    globals().setSelectedClipAndPost(primaryTrack()->GetClip(index), index, nullptr, &_storyboard, false);
}

// Pictures and transitions

DropPlan StoryboardDrag::plan(const ClipHandle& clip, double finger) const
{
    return planStoryboardDrop(*primaryTrack(), clip, _storyboard.layout().getClipPositionByLocation(finger));
}

void StoryboardDrag::hover(const ClipHandle& clip, const UI::Gesture& gesture, QPointF point)
{
    // A transition's tile is so small that the finger would hide it.
    ClipView& tile = *ClipView::floating();
    const QSizeF size = tileSizeOf(clip);
    tile.setFrame(UI::centeredRect(size, point - QPointF(0, isTransition(clip) ? size.height() / 2 : 0)));
    tile.setRepresentation(crSegment);

    const bool isOnTrack = primaryTrack()->IsClipInTrack(clip);
    if (isOnTrack)
        pickUp(clip);
    if (_area.isScrolling())
        return;

    const DropPlan drop = plan(clip, gesture.locationIn(&_storyboard.strip()).x());
    select(drop.action == DropPlan::Replace ? drop.index : -1);
    if (drop.action == DropPlan::Insert)
        _storyboard.shiftFromIndex(drop.index, _shiftDistance, !isOnTrack);
    else
        _storyboard.cancelShift();
    if (drop.action == DropPlan::Refuse)
        tile.setRepresentation(crNoDrop);
}

void StoryboardDrag::pickUp(const ClipHandle& clip)
{
    const TrackHandle track = primaryTrack();
    const double offset = _storyboard.strip().contentOffset().x();
    _storyboard.deleteClip(clip);
    _storyboard.doCalculateLayout();
    globals().postUpdateTimeline(&_storyboard, tuRemove, track, clip);

    // With the gap open, this leaves the other tiles where they were.
    _storyboard.strip().setContentOffset({offset - _shiftDistance / 2, 0});
}

void StoryboardDrag::drop(const ClipHandle& clip, double finger)
{
    globals().trackWithPage("Storyboard-Drop", KivGlobals::getStringForAssetType(clip->GetAssetType()));

    const DropPlan drop = plan(clip, finger);
    const ClipHandle target = drop.target(*primaryTrack());
    if (drop.action == DropPlan::Replace) {
        _storyboard.replacer().replaceClip(target, clip, _storyboard.layout().rect(drop.index), _storyboard.strip());
    } else if (drop.action == DropPlan::Insert) {
        _storyboard.insertClip(clip, target, false);
        if (drop.index != ClipPosition::kAfterLast && !isTransition(clip))
            _storyboard.scrollBy(drop.index == ClipPosition::kBeforeFirst ? _shiftDistance : _shiftDistance / 2);
    }

    globals().setAudioDragOffset(0);
    globals().setPlayheadDirty(true);
    globals().setStorylineDirty(true);
}

// Songs

void StoryboardDrag::hoverAudio(double finger, QPointF point)
{
    ClipView& tile = *ClipView::floating();
    tile.setFrame(UI::centeredRect(tileSizeOf(tile.getClip()), point));
    tile.setRepresentation(crFloating);

    const StoryboardLayout& layout = _storyboard.layout();
    long index = layout.getClipIndexByPosition(finger);
    if (index < 0)
        index = index == ClipPosition::kBeforeFirst ? 0 : layout.count() - 1;

    const bool hasMoved = std::exchange(_lastHoveredIndex, index) != index;
    if (_area.isScrolling())
        _hoverTimer.Stop();
    if ((hasMoved && !_area.isScrolling()) || globals().getSelectedClipIndex() == -1)
        _hoverTimer.StartOnce(kAudioHoverSeconds, [this] { audioHover(); });
}

/// The finger has rested over a segment: the playhead comes to stand below it, at the clip's start.
void StoryboardDrag::audioHover()
{
    const TrackHandle track = primaryTrack();
    const ClipHandle clip = track->GetClip(_lastHoveredIndex);
    if (!clip)
        return;

    globals().setPlayheadDirty(true);
    globals().setAudioDragOffset(_storyboard.getClipRect(_lastHoveredIndex).center().x()
                                 - _storyboard.strip().width() / 2);
    if (track->GetIndexAtTime(globals().getCurrentTime()) != _lastHoveredIndex)
        globals().setCurrentTime(clip->GetStartTime(), &_storyboard);
    select(_lastHoveredIndex);
    globals().updatePlayheadPosition();
}

void StoryboardDrag::dropAudio(const ClipHandle& clip, double finger)
{
    globals().trackWithPage("Storyboard-drop", KivGlobals::getStringForAssetType(clip->GetAssetType()));
    _hoverTimer.Stop();

    const ClipHandle segment = primaryTrack()->GetClip(_storyboard.layout().getClipIndexByPosition(finger));
    if (!segment && _storyboard.layout().count() > 0)
        return;

    const Time start = segment ? segment->GetStartTime() : Ticks(0);
    const TrackHandle track = chooseAudioTrack(*globals().getTimeline(), globals().isPhone() ? 2 : 3, clip, start);
    if (!track)
        return;
    track->PlaceClipAtTime(clip, start);
    globals().postUpdateTimeline(&_storyboard, tuInsert, track, clip);
    globals().setCurrentTime(start, &_storyboard);
}
