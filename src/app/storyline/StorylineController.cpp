#include "app/storyline/StorylineController.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"
#include "app/storyline/PrecisionTrimBracket.h"
#include "app/storyline/StoryboardController.h"
#include "app/storyline/StoryboardSegmentProgressView.h"
#include "app/storyline/StorylineSearchlightView.h"
#include "app/storyline/TimelineController.h"
#include "app/storyline/TrackBgdView.h"
#include "platform/ui/TapGesture.h"

using namespace TimelineModel;
using State = UI::Gesture::State;

namespace {

struct Frames {
    QRectF story;
    QRectF timeline;
    QRectF searchlight;
    double searchlightAnchor;
};

constexpr Frames kLandscapeFrames{{0, 0, 1010, 110}, {0, 126, 1010, 221}, {0, 0, 1010, 220}, 118};
constexpr Frames kPortraitFrames{{0, 0, 754, 88}, {0, 104, 754, 187}, {0, 0, 754, 130}, 96};

Frames framesFor(UI::Orientation orientation, const QRectF& bounds)
{
    if (!globals().isPhone())
        return UI::isLandscape(orientation) ? kLandscapeFrames : kPortraitFrames;
    const double height = StoryboardController::getMinHeight(orientation);
    return {{0, 0, bounds.width(), height}, bounds.adjusted(0, height, 0, 0), bounds, height - 5};
}

std::shared_ptr<UI::View> makeClipHighlight()
{
    const auto image = UI::Image::named("precisionTrimmerClipHighlight.png").resizable(UI::Insets::all(5));
    const auto highlight = std::make_shared<UI::ImageView>(image);
    highlight->setHidden(true);
    return highlight;
}

/// A segment or bar that leaves the storyline becomes a tile again.
void turnIntoTile(ClipView& view, QPointF finger)
{
    if (view.representation() != crSegment && view.representation() != crBar)
        return;
    const bool isFromOutside = view.dragSource() == dsOutside;
    const QSizeF size = isFromOutside ? QSizeF(globals().iconWidth(), globals().iconHeight())
                                      : QSizeF(globals().storyboardItemWidth(), globals().storyboardItemHeight());
    view.setRepresentation(isFromOutside ? crFloating : crNoDrop);
    view.setFrame(UI::centeredRect(size, finger));
}

} // namespace

StorylineController::StorylineController()
    : _storyboardController(std::make_shared<StoryboardController>())
    , _timelineController(std::make_shared<TimelineController>())
    , _precisionTrimBracket(std::make_shared<PrecisionTrimBracket>())
    , _precisionTrimOutClipHighlight(makeClipHighlight())
    , _precisionTrimInClipHighlight(makeClipHighlight())
{
    _precisionTrimBracket->setHidden(true);
    globals().addSelectedClipObserver(this, &StorylineController::observeSelectedClip);
    globals().addUpdateTimelineObserver(this, &StorylineController::observeUpdateTimeline);
    globals().addCombinedObserver(this, &StorylineController::observeCombined);
}

void StorylineController::loadView()
{
    setView(std::make_shared<UI::View>());
    view()->setObjectName("storyline");

    _storyboardBackground = view()->add<TrackBgdView>(ttPrimaryVideo, true);
    for (size_t row = 0; row < _timelineController->getTrackCount(); ++row)
        _trackBackgrounds.push_back(view()->add<TrackBgdView>(TimelineController::getTrackType(row), false));
    _searchlight = view()->add<StorylineSearchlightView>();
    view()->addSubview(_storyboardController->view());
    view()->addSubview(_timelineController->view());
    _playHead = view()->add<UI::ImageView>(UI::Image::named("editorPlayhead.png").resizable({10, 0, 10, 0}));
    _playHead->setObjectName("playhead");
    _playbackProgress = view()->add<StoryboardSegmentProgressView>();

    auto& twice = view()->addGesture<UI::TapGesture>(this, &StorylineController::handleDoubleTap, 2);
    view()->addGesture<UI::TapGesture>(this, &StorylineController::handleSingleTap).requireToFail(twice);
}

// Layout

int StorylineController::getMinHeight(UI::Orientation orientation) const
{
    return StoryboardController::getMinHeight(orientation) + _timelineController->getMinHeight(orientation);
}

QRectF StorylineController::getClipRect(long index) const
{
    return _timelineController->getClipRect(index);
}

void StorylineController::calculateLayout(UI::Orientation orientation)
{
    const Frames frames = framesFor(orientation, view()->bounds());
    _storyboardBackground->setFrame(frames.story);
    _storyboardController->view()->setFrame(frames.story);
    _storyboardController->calculateLayout(orientation);
    _timelineController->view()->setFrame(frames.timeline);
    _timelineController->calculateLayout(orientation);

    const double scrollZoneWidth = globals().storyboardItemWidth() / 2.0;
    _storyboardController->drag().area().setFrame(frames.story, scrollZoneWidth);
    _timelineController->drag().area().setFrame(frames.timeline, scrollZoneWidth);

    for (size_t row = 0; row < _trackBackgrounds.size(); ++row) {
        const QRectF rect = _timelineController->getTrackRect(row);
        _trackBackgrounds[row]->setFrame(
            {frames.timeline.x(), frames.timeline.y() + rect.y(), frames.timeline.width(), rect.height()});
    }
    observeUpdateTimeline();

    globals().setPlayheadDirty(true);
    updatePlayheadPosition();
    _searchlight->setFrame(frames.searchlight);
    _searchlight->setAnchor(frames.searchlightAnchor);
    searchlightUpdateAndDisplay(true);
}

void StorylineController::updatePlayheadPosition()
{
    if (!globals().playheadDirty())
        return;
    _playHead->setFrame({view()->width() / 2 - 6 + globals().audioDragOffset(),
                         _timelineController->view()->frame().top() - 1, 11, globals().playheadHeight()});
    _playbackProgress->setFrame({});
}

void StorylineController::searchlightUpdateAndDisplay(bool show)
{
    const ClipHandle clip = globals().getSelectedClip();
    const bool isInHand = globals().isDragging() && clip == globals().getDragClip();
    const long index = globals().isPrecisionEditor() || isInHand ? -1 : selectedPrimaryIndex();
    const QRectF segment = _storyboardController->getClipRect(index);
    const QRectF bar = getClipRect(index);
    _searchlight->setHidden(!show || segment.isEmpty() || bar.isEmpty());
    if (_searchlight->isHidden())
        return;

    // It reaches a little way under both.
    const double top = _storyboardController->view()->frame().top() + segment.bottom() - 3;
    const double bottom = _timelineController->view()->frame().top() + bar.top() + 3;
    _searchlight->update({segment.left(), top, segment.right(), top}, {bar.left(), bottom, bar.right(), bottom},
                         clip->GetAssetType());
}

// Observers and taps

void StorylineController::observeUpdateTimeline()
{
    _storyboardBackground->setDropAreaVisible(primaryTrack()->GetClipCount() == 0);
}

void StorylineController::observeCombined()
{
    observeUpdateTimeline();
    observeSelectedClip();
}

void StorylineController::handleSingleTap()
{
    globals().clearSelectionAndPost(this);
    globals().editor()->switchToTimelinePlayer();
    globals().editor()->hidePrecisionTrimmer();
}

void StorylineController::handleDoubleTap()
{
    _timelineController->zoomToShowAllClips();
}

// The editor's commands

void StorylineController::insertClipAtPlayhead(const ClipHandle& clip)
{
    const Time now = globals().getCurrentTime();
    if (isAudio(clip))
        return _timelineController->insertMusicClip(clip, now, true);
    if (!isVideoOrPhoto(clip))
        return;

    ClipHandle before = primaryTrack()->GetClipAtTime(now);
    if (before && now.value > startOf(before) + lengthOf(before) / 2)
        before = primaryTrack()->GetClipAtTime(Ticks(endOf(before)));
    _storyboardController->insertClip(clip, before, true);
}

void StorylineController::makeStoryboardClipVisible(long index)
{
    _storyboardController->makeClipVisible(index);
}

void StorylineController::trimStoryboardClip(const ClipHandle& clip, int64_t amount)
{
    _storyboardController->trimStoryboardClip(clip, amount);
}

void StorylineController::handleReplaceAtCurrentTime(const ClipHandle& clip, const QRectF& rect, UI::View& view)
{
    _storyboardController->replacer().handleReplaceAtCurrentTime(clip, rect, view);
}

void StorylineController::enablePricisionTrimmer(bool enable)
{
    _playHead->setHidden(enable);
    _storyboardController->enablePricisionTrimmer(enable);
    _timelineController->enablePricisionTrimmer(enable);
}

void StorylineController::showPrecisionTrimBracket(bool show)
{
    _precisionTrimBracket->setHidden(!show);
    if (_precisionTrimBracket->isLeft())
        _precisionTrimOutClipHighlight->setHidden(!show);
    if (_precisionTrimBracket->isRight())
        _precisionTrimInClipHighlight->setHidden(!show);
    _playHead->setHidden(show);
}

void StorylineController::setIsLeftTrimBracket(bool left, bool right)
{
    _precisionTrimBracket->setIsLeft(left);
    _precisionTrimBracket->setIsRight(right);
    _precisionTrimOutClipHighlight->setHidden(!left);
    _precisionTrimInClipHighlight->setHidden(!right);
}

// Drags

void StorylineController::dragClip(const ClipHandle& clip, UI::Gesture& gesture)
{
    if (gesture.state() == State::Began) {
        // Picking a clip up selects it without telling anyone.
        _storyboardController->redrawSelection();
        _timelineController->redrawSelection();
    }
    lightDropTargets(clip, gesture);

    const QPointF finger = gesture.locationIn(globals().editor()->view().get());
    const bool isOutside = !view()->frame().contains(finger);
    if (ClipView* floating = ClipView::floating(); floating && isOutside)
        turnIntoTile(*floating, finger);
    if (isOutside || gesture.isOver())
        resetPlayhead(gesture);

    _storyboardController->drag().dragClip(clip, gesture);
    _timelineController->drag().dragClip(clip, gesture);
}

/// A song lights the audio row that it is over, or else all of them.
void StorylineController::lightDropTargets(const ClipHandle& clip, const UI::Gesture& gesture)
{
    if (!isAudio(clip))
        return _storyboardBackground->setHighlight(!gesture.isOver());

    const auto hovered = _timelineController->audioRowAt(gesture.locationIn(&_timelineController->pane()).y());
    for (size_t row = 0; row < _trackBackgrounds.size(); ++row) {
        TrackBgdView& ground = *_trackBackgrounds[row];
        ground.setHighlight(!gesture.isOver() && ground.trackType() == ttBackgroundAudio
                            && row == hovered.value_or(row));
    }
}

/// Back to the middle and, unless a drop is about to choose one, to the time that is there.
void StorylineController::resetPlayhead(const UI::Gesture& gesture)
{
    globals().setAudioDragOffset(0);
    globals().setPlayheadDirty(true);
    updatePlayheadPosition();

    TimelineDrag& drag = _timelineController->drag();
    if (gesture.state() == State::Ended || !drag.didMoveTimeCursor())
        return;
    drag.setDidMoveTimeCursor(false);
    const double middle = _timelineController->pane().bounds().center().x();
    const int64_t time = _timelineController->scale().pixelsToTimeValue(middle);
    if (time != globals().getCurrentTime().value)
        globals().setCurrentTime(Ticks(time), this);
}
