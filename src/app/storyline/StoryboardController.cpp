#include "app/storyline/StoryboardController.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"
#include "platform/ui/Animation.h"

using namespace TimelineModel;

namespace {

constexpr double kShiftSeconds = 0.25;
constexpr double kScrollStep = 7;
/// Lower than the strip, which therefore never scrolls up or down.
constexpr double kContentHeight = 10;

constexpr double kLongestFade = 0.7;
constexpr double kShortestFade = 0.1;

} // namespace

StoryboardController::StoryboardController()
    : _strip(std::make_shared<UI::ScrollView>())
    , _playbackHighlight(*_strip)
    , _drag(*this)
    , _replacer(*this)
{
    globals().addUpdateTimelineObserver(this, &StoryboardController::observeUpdateTimeline);
    globals().addSelectedClipObserver(this, &StoryboardController::observeSelectedClip);
    globals().addPrecisionTrimmerClipsObserver(this, &StoryboardController::observePrecisionTimmerClips);
    globals().addCurrentTimeObserver(this, &StoryboardController::observeCurrentTime);
    globals().addCombinedObserver(this, &StoryboardController::observeCombined);
}

void StoryboardController::loadView()
{
    setView(_strip);
    _strip->setObjectName("storyboard");
    _strip->setShowsScrollIndicators(false);
    connect(_strip.get(), &UI::ScrollView::willBeginDragging, this, &StoryboardController::scrollViewWillBeginDragging);
    connect(_strip.get(), &UI::ScrollView::didScroll, this, &StoryboardController::scrollViewDidScroll);
}

// Layout

int StoryboardController::getMinHeight(UI::Orientation orientation)
{
    const double scale = globals().isPhone() || UI::isLandscape(orientation) ? 1 : 0.8;
    return static_cast<int>(scale * globals().storyboardItemHeight() + scale * globals().spotlightGap());
}

void StoryboardController::calculateLayout(UI::Orientation orientation)
{
    const int tileEdge = globals().isPhone() ? 72 : UI::isLandscape(orientation) ? 100 : 78;
    globals().setStoryboardItemWidth(tileEdge);
    globals().setStoryboardItemHeight(tileEdge);

    // Room for the first and the last tile to reach the playhead.
    const double inset = _strip->width() / 2 - 10;
    _strip->setContentInset({0, inset, 0, inset});
    doCalculateLayout();
}

void StoryboardController::doCalculateLayout()
{
    // A segment that was picked up has moved on to the editor's view, and must stay there.
    for (const auto& segment : std::exchange(_visibleSegments, {})) {
        if (segment->superview() == _strip.get())
            segment->removeFromSuperview();
    }

    const TrackHandle track = primaryTrack();
    _layout = {*track, QSizeF(globals().storyboardItemWidth(), globals().storyboardItemHeight())};
    addVisibleViews();
    _strip->setContentSize({_layout.contentWidth(), kContentHeight});
    makeClipVisible(track->GetIndexAtTime(globals().getCurrentTime()));
}

QRectF StoryboardController::getClipRect(long index) const
{
    return _layout.has(index) ? _layout.rect(index).translated(-_currOffset, 0) : QRectF();
}

long StoryboardController::numberOfClips() const
{
    return primaryTrack()->GetClipCount();
}

// The segments that exist

bool StoryboardController::isInCreationBand(long index) const
{
    return _layout.rect(index).intersects(_strip->bounds().adjusted(-_layout.step(), 0, _layout.step(), 0));
}

std::shared_ptr<ClipView> StoryboardController::clipForIndex(long index)
{
    const ClipHandle clip = primaryTrack()->GetClip(index);
    auto segment = std::exchange(_spareSegment, nullptr);
    if (segment) {
        segment->setIndex(index);
        segment->setFrame(_layout.rect(index));
        segment->setClip(clip);
    } else {
        segment = std::make_shared<ClipView>(clip, crSegment, dsStoryboard, index, _layout.rect(index));
    }
    _strip->addSubview(segment);
    return segment;
}

void StoryboardController::addVisibleViews()
{
    for (long index = 0; index < _layout.count(); ++index) {
        if (isInCreationBand(index))
            _visibleSegments.push_back(clipForIndex(index));
    }
}

void StoryboardController::retireViewsBehind(bool movesTowardsStart)
{
    while (!_visibleSegments.empty()) {
        const auto hindmost = movesTowardsStart ? _visibleSegments.end() - 1 : _visibleSegments.begin();
        if ((*hindmost)->frame().intersects(_strip->bounds()))
            return;
        _spareSegment = *hindmost;
        _visibleSegments.erase(hindmost);
        _spareSegment->removeFromSuperview();
    }
}

void StoryboardController::addViewsAhead(bool movesTowardsStart)
{
    if (_visibleSegments.empty())
        return addVisibleViews();

    if (movesTowardsStart) {
        for (long index = _visibleSegments.front()->index() - 1; isInCreationBand(index); --index)
            _visibleSegments.push_front(clipForIndex(index));
    } else {
        for (long index = _visibleSegments.back()->index() + 1; isInCreationBand(index); ++index)
            _visibleSegments.push_back(clipForIndex(index));
    }
}

// Scrolling

void StoryboardController::makeClipVisible(long index)
{
    makeClipVisible(index, globals().processorCount() != 1);
}

void StoryboardController::makeClipVisible(long index, bool animated)
{
    if (_layout.has(index))
        _strip->setContentOffset({_layout.rect(index).x() - _strip->width() / 2, 0}, animated);
}

void StoryboardController::makeClipVisibleWhilePlaying(long index)
{
    if (_layout.has(index) && !_layout.rect(index).intersects(_strip->bounds()))
        _strip->setContentOffset({_layout.rect(index).x(), 0}, true);
}

void StoryboardController::scrollBy(double distance)
{
    _strip->setContentOffset({_currOffset + distance, 0});
}

void StoryboardController::scrollLeft()
{
    if (_currOffset > -_strip->contentInset().left)
        scrollBy(-kScrollStep);
}

void StoryboardController::scrollRight()
{
    if (_currOffset < _layout.contentWidth() - _strip->contentInset().left - 20)
        scrollBy(kScrollStep);
}

void StoryboardController::scrollViewWillBeginDragging()
{
    IEditor& editor = *globals().editor();
    editor.hidePrecisionTrimmer();
    editor.switchToTimelinePlayer();
    editor.enableFrame(false);
}

void StoryboardController::scrollViewDidScroll()
{
    cancelShift();
    const double offset = _strip->contentOffset().x();
    const bool movesTowardsStart = std::exchange(_currOffset, offset) >= offset;
    retireViewsBehind(movesTowardsStart);
    addViewsAhead(movesTowardsStart);
    if (IEditor* editor = globals().editor())
        editor->searchlightUpdateAndDisplay(true);
}

// Edits

void StoryboardController::insertClip(const ClipHandle& clip, const ClipHandle& before, bool timeToEnd)
{
    const TrackHandle track = primaryTrack();
    globals().setIsDragging(false);
    track->InsertClip(clip, before);
    globals().insertAutoTransitionBetweenClip(clip, before, track);
    doCalculateLayout();

    const int64_t time = timeToEnd ? endOf(clip) : timeAfterDrop(clip, startOf(clip));
    globals().postCombined(this, tuInsert, track, clip, Ticks(time), clip, track->GetClipIndex(clip), nullptr, false);
}

void StoryboardController::deleteClip(const ClipHandle& clip)
{
    primaryTrack()->RemoveClip(clip);
}

void StoryboardController::moveSegment(ClipView& segment, double shift) const
{
    const QRectF frame = _layout.rect(segment.index()).translated(shift, 0);
    if (segment.frame() != frame && segment.superview() == _strip.get())
        segment.setFrame(frame);
}

void StoryboardController::shiftFromIndex(long index, double shiftDistance, bool animated)
{
    if (index <= 0)
        return cancelShift();
    if (_strip->isDragging() || _strip->isDecelerating())
        return;

    UI::animate(animated ? kShiftSeconds : 0, [&] {
        for (const auto& segment : _visibleSegments)
            moveSegment(*segment, segment->index() < index ? -shiftDistance / 2 : shiftDistance / 2);
    });
}

void StoryboardController::cancelShift()
{
    UI::animate(kShiftSeconds, [this] {
        for (const auto& segment : _visibleSegments)
            moveSegment(*segment, 0);
    });
}

void StoryboardController::trimStoryboardClip(const ClipHandle& clip, int64_t amount)
{
    for (const auto& segment : _visibleSegments) {
        if (segment->getClip() == clip)
            segment->setTrimAmount(amount);
    }
}

// Observers

void StoryboardController::redrawSelection()
{
    for (const auto& segment : _visibleSegments) {
        const ClipHandle& clip = segment->getClip();
        if (clip == globals().getSelectedClip() || clip == globals().getLastSelectedClip())
            segment->setNeedsDisplay();
    }
}

void StoryboardController::enablePricisionTrimmer(bool)
{
    for (const auto& segment : _visibleSegments)
        segment->setNeedsDisplay();
}

void StoryboardController::observeUpdateTimeline(Sender sender)
{
    const TimelineUpdateType type = globals().getUpdateType();
    if (sender != this && (globals().getUpdateTrack() == primaryTrack() || type == tuUndoRedo || type == tuFullRefresh))
        doCalculateLayout();
}

void StoryboardController::observeSelectedClip()
{
    redrawSelection();
    if (globals().shouldMoveStory())
        makeClipVisible(selectedPrimaryIndex());
}

void StoryboardController::observeCombined(Sender sender)
{
    observeUpdateTimeline(sender);
    observeCurrentTime();
    observeSelectedClip();
}

/// Follows the playing preview from segment to segment.
void StoryboardController::observeCurrentTime()
{
    if (!globals().isPlaying() || !globals().editor()->isPreviewingTimeline()) {
        if (_playbackHighlight.playbackIndex() != -1)
            _playbackHighlight.hide();
        return;
    }

    const TrackHandle track = primaryTrack();
    const Time now = globals().getCurrentTime();
    const long index = track->GetIndexAtTime(now);
    const ClipHandle clip = track->GetClip(index);
    if (!clip || index == _playbackHighlight.playbackIndex())
        return;
    makeClipVisibleWhilePlaying(index);

    int64_t ticksLeft = endOf(clip) - now.value;
    if (const ClipHandle next = track->GetClip(index + 1))
        ticksLeft = std::min(ticksLeft, lengthOf(next));
    const double fade = std::min(kLongestFade, TimeUtilities::TimeToSeconds(Ticks(ticksLeft)) / 2);
    if (fade > kShortestFade)
        _playbackHighlight.moveTo(index, _layout.rect(index), fade);
    else
        _playbackHighlight.hide();
}
