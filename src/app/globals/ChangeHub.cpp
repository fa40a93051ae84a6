#include "app/globals/ChangeHub.h"

#include "app/globals/IEditor.h"
#include "base/Assert.h"
#include "base/Queue.h"
#include "model/timeline/ITimelineManager.h"
#include "model/timeline/Ticks.h"
#include "render/composition/PhotoMovies.h"

using namespace TimelineModel;

ChangeHub::ChangeHub()
    : _timeline(GetTimelineManager()->CreateEmptyTimeline())
{
}

void ChangeHub::setTimeline(TimelineHandle timeline)
{
    KIV_ASSERT(timeline);
    _timeline = std::move(timeline);
    setCurrentTime(Ticks(0), this);
}

/// A photo movie that the project is still writing would otherwise land in its file after it was let go, unknown to
/// the next opening of the file, and with that opening's edits of the photo overwritten. It is stopped rather than
/// waited for, which could take a minute for a large photo: the photo gets its movie when the project is next shown.
void ChangeHub::closeProject()
{
    const TimelineHandle closed = _timeline;
    setTimeline(GetTimelineManager()->CreateEmptyTimeline());
    RenderModel::StopPhotoMovies(*closed);
}

void ChangeHub::setCurrentTime(Time time, Sender sender)
{
    storeCurrentTime(time);
    postCurrentTime(sender);
}

void ChangeHub::storeCurrentTime(Time time)
{
    const int64_t duration = _timeline->GetTimelineDuration().value;
    if (time.value >= duration)
        time.value = duration - kFrameTicks;
    time.value = std::max<int64_t>(time.value, 0);
    _currentTime = time;
}

void ChangeHub::postCurrentTime(Sender sender)
{
    afterCurrentEvent([this, sender] { emit currentTime(sender); });
}

void ChangeHub::setIsScrubbing(bool scrubbing)
{
    _isScrubbing = scrubbing;
    if (_editor)
        _editor->showTransformOverlay(!scrubbing);
}

void ChangeHub::setSelectedClipAndPost(ClipHandle clip, long index, UI::View* clipView, Sender sender,
                                       bool shouldMoveStory)
{
    if (clip == _selectedClip)
        return;
    setSelectedClip(std::move(clip), index, clipView);
    _shouldMoveStory = shouldMoveStory;
    emit selectedClip(sender);
}

void ChangeHub::setSelectedClip(ClipHandle clip, long index, UI::View* clipView)
{
    _lastSelectedClip = std::exchange(_selectedClip, std::move(clip));
    _lastSelectedClipIndex = std::exchange(_selectedClipIndex, index);
    _selectedClipView = clipView;
}

void ChangeHub::forgetSelection()
{
    _selectedClip = nullptr;
    _selectedClipIndex = -1;
}

void ChangeHub::postUpdateTimeline(Sender sender, TimelineUpdateType type, TrackHandle track, ClipHandle clip)
{
    afterCurrentEvent([this, sender, update = Update{type, std::move(track), std::move(clip)}] {
        _update = update;
        emit updateTimeline(sender);
        if (_editor) {
            _editor->searchlightUpdateAndDisplay(true);
            _editor->updateUndoRedoButtons();
        }
    });
}

void ChangeHub::postCombined(Sender sender, TimelineUpdateType type, TrackHandle track, ClipHandle clip, Time newTime,
                             ClipHandle selected, long selectedIndex, UI::View* selectedClipView, bool shouldMoveStory)
{
    afterCurrentEvent([=, this, view = QPointer(selectedClipView)] {
        storeCurrentTime(newTime);
        _update = {type, track, clip};
        setSelectedClip(selected, selectedIndex, view);
        _shouldMoveStory = shouldMoveStory;
        emit combinedUpdate(sender);
        if (_editor)
            _editor->updateUndoRedoButtons();
    });
}

void ChangeHub::setPrecisionTrimmerClipsAndPostFrom(Sender sender, ClipHandle outClip, ClipHandle inClip)
{
    _lastPrecisionTrimOutClip = std::exchange(_precisionTrimOutClip, std::move(outClip));
    _lastPrecisionTrimInClip = std::exchange(_precisionTrimInClip, std::move(inClip));
    afterCurrentEvent([this, sender] { emit precisionTrimmerClips(sender); });
}

void ChangeHub::postPrecisionTrimmerStateChange(Sender sender, const PrecisionTrimmerState& state)
{
    emit precisionTrimmerStateChange(sender, state);
}

void ChangeHub::updatePlayheadPosition()
{
    if (_editor)
        _editor->updatePlayheadPosition();
}

void ChangeHub::makeStoryboardClipVisible(long index)
{
    if (_editor)
        _editor->makeStoryboardClipVisible(index);
}

void ChangeHub::trimTransition(const ClipHandle& clip)
{
    if (_editor)
        _editor->trimTransition(clip);
}

void ChangeHub::afterCurrentEvent(std::function<void()> task)
{
    Base::MainQueue().Async(_lifetime.Guard(std::move(task)));
}
