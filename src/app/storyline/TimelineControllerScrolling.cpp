#include "app/globals/KivGlobals.h"
#include "app/storyline/Clips.h"
#include "app/storyline/TimelineController.h"

#include <numbers>

using namespace TimelineModel;

namespace {

constexpr double kScrollStep = 10;
constexpr int kClipTransitionSteps = 15;

/// The shares of the pane that the whole project spans at the least, and when all clips are shown.
constexpr double kSmallestShare = 0.2;
constexpr double kShowAllShare = 0.5;
constexpr double kWidestFrame = 125;

} // namespace

// Zooming

void TimelineController::calculateZoomLimits()
{
    const int64_t duration = globals().getTimeline()->GetTimelineDuration().value;
    const double maximum = TimelineScale::zoomToFit(scale().frameStep(), kWidestFrame);
    const double minimum = duration > 0 && _pane->width() > 0
                               ? TimelineScale::zoomToFit(duration, _pane->width() * kSmallestShare)
                               : _pane->minimumZoomScale();
    _pane->setZoomLimits(std::min(minimum, maximum), maximum);
}

void TimelineController::adjustZoomToLimits()
{
    const double zoom = _pane->zoomScale();
    if (!globals().isPrecisionEditor() && (zoom < _pane->minimumZoomScale() || zoom > _pane->maximumZoomScale()))
        _pane->setZoomScale(zoom, true);
}

void TimelineController::zoomToShowAllClips()
{
    const int64_t duration = globals().getTimeline()->GetTimelineDuration().value;
    double target = _pane->maximumZoomScale();
    if (duration > 0)
        target = std::min(target, TimelineScale::zoomToFit(duration, _pane->width() * kShowAllShare));

    if (_pane->zoomScale() == target)
        return _pane->setZoomScale(_lastZoomScale, true);
    _lastZoomScale = _pane->zoomScale();
    _pane->setZoomScale(target, true);
}

/// The bars are only stretched; they are laid out anew when the zoom has ended.
void TimelineController::scrollViewDidZoom()
{
    const double previousWidth = getTrackRect(0).width();
    placeRows();
    if (previousWidth > 0) {
        for (const auto& row : _rows)
            row->resizeClipsWithScale(contentWidth() / previousWidth);
    }

    const QRectF visible = _pane->bounds();
    calculateRulerLayout(visible.left() - 2 * visible.width(), visible.right() + 2 * visible.width());
    _trimmer.refreshTrimHandles();
    globals().editor()->searchlightUpdateAndDisplay(true);
}

// Scrolling sets the current time

void TimelineController::scrollLeft()
{
    if (_pane->bounds().center().x() > 0)
        _pane->setContentOffset(_pane->contentOffset() - QPointF(kScrollStep, 0));
}

void TimelineController::scrollRight()
{
    if (_pane->bounds().center().x() < contentWidth())
        _pane->setContentOffset(_pane->contentOffset() + QPointF(kScrollStep, 0));
}

void TimelineController::setIsDragging(bool dragging)
{
    _isDragging = dragging;
    globals().setIsScrubbing(dragging);
}

void TimelineController::scrollViewWillBeginDragging()
{
    globals().editor()->switchToTimelinePlayer();
    setIsDragging(true);
    globals().editor()->hidePrecisionTrimmer();
}

void TimelineController::scrollViewDidScroll()
{
    if (_pane->isZooming())
        return;
    calculateTimelineLayout(false);
    if (_isDragging)
        triggerCurrentTimeUpdate();
    if (IEditor* editor = globals().editor())
        editor->searchlightUpdateAndDisplay(true);
}

void TimelineController::scrollViewDidEndDragging(bool willDecelerate)
{
    if (willDecelerate || !_isDragging)
        return;
    setIsDragging(false);
    triggerCurrentTimeUpdate();
}

void TimelineController::triggerCurrentTimeUpdate()
{
    const int64_t value = scale().pixelsToTimeValue(_pane->bounds().center().x());
    globals().setCurrentTime({SnapToFrame(value), scale().timescale()}, this);
}

// The current time scrolls

double TimelineController::offsetForCurrentTime() const
{
    return scale().timeValueToPixels(globals().getCurrentTime().value) - _pane->width() / 2
           - globals().audioDragOffset();
}

void TimelineController::scrollToCurrentTime(bool animated)
{
    // A glide that this cuts short must not publish where it stopped.
    if (_pane->isDecelerating())
        setIsDragging(false);
    _pane->setContentOffset({offsetForCurrentTime(), 0}, animated);
}

void TimelineController::observeCurrentTime(Sender sender, bool mayAnimate)
{
    if (sender == this)
        return;
    if (!globals().isAudioDragging())
        return scrollToCurrentTime(mayAnimate && !globals().isPlaying() && !globals().isPrecisionEditorNotAnimated());

    // Under a hovering song the view moves clip by clip.
    const long index = primaryTrack()->GetIndexAtTime(globals().getCurrentTime());
    if (std::exchange(_previousIndex, index) != index)
        animateClipTransition();
}

/// Eases in and out, towards a target that may move meanwhile.
void TimelineController::animateClipTransition()
{
    _clipTransitionTimer.StartRepeating(
        UI::kFrameInterval, [this, from = _pane->contentOffset().x(), step = 0]() mutable {
            constexpr double kTurn = 2 * std::numbers::pi;
            const double progress = double(step) / kClipTransitionSteps;
            const double eased = progress - std::sin(kTurn * progress) / kTurn;
            _pane->setContentOffset({std::lerp(from, offsetForCurrentTime(), eased), 0});
            if (step++ == kClipTransitionSteps)
                _clipTransitionTimer.Stop();
        });
}
