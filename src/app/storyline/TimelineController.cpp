#include "app/storyline/TimelineController.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/Clips.h"
#include "app/storyline/TimelineRulerView.h"

using namespace TimelineModel;

namespace {

/// How many pane widths are laid out on either side of the visible one, so that most scrolling costs nothing.
constexpr double kPanesAhead = 14;

struct Metrics {
    int rulerHeight;
    int audioTrackHeight;
    int videoTrackHeight;
    int videoTrackTopMargin;
    int audioTracksTopMargin;
    double playheadHeight;
};

constexpr Metrics kPortrait{20, 33, 41, 4, 55, 160};
constexpr Metrics kLandscape{22, 41, 46, 5, 64, 194};
constexpr Metrics kPhone{20, 33, 33, 0, 35, 120};

void publish(const Metrics& metrics)
{
    globals().setRulerHeight(metrics.rulerHeight);
    globals().setAudioTrackHeight(metrics.audioTrackHeight);
    globals().setVideoTrackHeight(metrics.videoTrackHeight);
    globals().setGapBetweenClips(0);
    globals().setGapBetweenTracks(0);
    globals().setVideoTrackTopMargin(metrics.videoTrackTopMargin);
    globals().setAudioTracksTopMargin(metrics.audioTracksTopMargin);
    globals().setPlayheadHeight(metrics.playheadHeight);
}

} // namespace

TimelineController::TimelineController()
    : _pane(std::make_shared<UI::ScrollView>())
    , _drag(*this)
    , _trimmer(*this)
{
    _rows.push_back(std::make_shared<TrackViewController>(ttPrimaryVideo, 0));
    for (long index = 0; index < getTrackCountForType(ttBackgroundAudio); ++index)
        _rows.push_back(std::make_shared<TrackViewController>(ttBackgroundAudio, index));

    globals().addCurrentTimeObserver(this, [this](Sender sender) { observeCurrentTime(sender, true); });
    globals().addUpdateTimelineObserver(this, &TimelineController::observeUpdateTimeline);
    globals().addSelectedClipObserver(this, &TimelineController::observeSelectedClip);
    globals().addPrecisionTrimmerClipsObserver(this, &TimelineController::observePrecisionTimmerClips);
    globals().addCombinedObserver(this, &TimelineController::observeCombined);
}

void TimelineController::loadView()
{
    setView(_pane);
    _pane->setObjectName("timeline");
    _pane->setZoomLimits(0.01, 150);
    for (const auto& row : _rows)
        _pane->addSubview(row->view());
    _ruler = _pane->add<TimelineRulerView>();
    _trimmer.addHandles();

    using UI::ScrollView;
    connect(_pane.get(), &ScrollView::willBeginDragging, this, &TimelineController::scrollViewWillBeginDragging);
    connect(_pane.get(), &ScrollView::didScroll, this, &TimelineController::scrollViewDidScroll);
    connect(_pane.get(), &ScrollView::didEndDragging, this, &TimelineController::scrollViewDidEndDragging);
    connect(_pane.get(), &ScrollView::didEndDecelerating, this, [this] { scrollViewDidEndDragging(false); });
    connect(_pane.get(), &ScrollView::willBeginZooming, this, [] { globals().editor()->hidePrecisionTrimmer(); });
    connect(_pane.get(), &ScrollView::didZoom, this, &TimelineController::scrollViewDidZoom);
    connect(_pane.get(), &ScrollView::didEndZooming, this, &TimelineController::layOutAgain);
}

TimelineScale TimelineController::scale() const
{
    return {_pane->zoomScale(), globals().getTimeline()->GetTimecode()};
}

double TimelineController::contentWidth() const
{
    return scale().timeValueToPixels(globals().getTimeline()->GetTimelineDuration().value);
}

// Rows

long TimelineController::getTrackCountForType(TrackType type)
{
    constexpr long kAudioRowsOnPhone = 2;
    if (type == ttBackgroundAudio && globals().isPhone())
        return kAudioRowsOnPhone;
    return globals().getTimeline()->GetTrackCountForType(type);
}

TrackType TimelineController::getTrackType(size_t row)
{
    return row == 0 ? ttPrimaryVideo : ttBackgroundAudio;
}

TrackViewController* TimelineController::rowOf(const ClipHandle& clip) const
{
    const TrackHandle track = clip ? globals().getTimeline()->GetTrackForClip(clip) : nullptr;
    const auto row = std::ranges::find(_rows, track, &TrackViewController::getTrack);
    return track && row != _rows.end() ? row->get() : nullptr;
}

std::optional<size_t> TimelineController::audioRowAt(double y) const
{
    for (size_t row = 1; row < _rows.size(); ++row) {
        const QRectF rect = getTrackRect(row);
        const int below = globals().gapBetweenTracks() + (row + 1 == _rows.size() ? globals().rulerHeight() : 0);
        if (y >= rect.top() && y < rect.bottom() + below)
            return row;
    }
    return std::nullopt;
}

QRectF TimelineController::getTrackRect(size_t row) const
{
    return row < _rows.size() ? _rows[row]->view()->frame() : QRectF();
}

QRectF TimelineController::getClipRect(long index) const
{
    return _rows[0]->getClipRect(index).translated(-_pane->contentOffset().x(), 4);
}

// Layout

int TimelineController::getMinHeight(UI::Orientation orientation) const
{
    const double share = globals().isPhone() || UI::isLandscape(orientation) ? 1 : 0.8;
    const auto rowsOf = [](TrackType type, int height) {
        return double(getTrackCountForType(type) * (height + globals().gapBetweenTracks()));
    };
    return static_cast<int>(globals().rulerHeight() + share * rowsOf(ttBackgroundAudio, globals().audioTrackHeight())
                            + share * rowsOf(ttPrimaryVideo, globals().videoTrackHeight()));
}

void TimelineController::calculateLayout(UI::Orientation orientation)
{
    publish(globals().isPhone() ? kPhone : UI::isLandscape(orientation) ? kLandscape : kPortrait);
    layOutProject(false);
    scrollToCurrentTime(false);
}

void TimelineController::layOutProject(bool fromUpdate)
{
    resetDrawnArea();
    calculateZoomLimits();
    placeRows();
    _pane->setContentInset({0, _pane->width() / 2, 0, _pane->width() / 2});
    _pane->setContentSize({contentWidth(), _pane->height() / 2});
    calculateTimelineLayout(fromUpdate);
    adjustZoomToLimits();
    _trimmer.refreshTrimHandles();
}

void TimelineController::layOutAgain()
{
    resetDrawnArea();
    placeRows();
    calculateTimelineLayout(false);
}

void TimelineController::placeRows()
{
    const KivGlobals& metrics = globals();
    const double width = contentWidth();
    _rows[0]->view()->setFrame(QRectF(0, metrics.videoTrackTopMargin(), width, metrics.videoTrackHeight()));

    double top = metrics.audioTracksTopMargin();
    for (size_t row = 1; row < _rows.size(); ++row) {
        _rows[row]->view()->setFrame(QRectF(0, top, width, metrics.audioTrackHeight()));
        top += metrics.audioTrackHeight() + metrics.gapBetweenTracks();
    }
}

/// Does nothing while the visible area stays within what was last laid out.
void TimelineController::calculateTimelineLayout(bool fromUpdate)
{
    const QRectF visible = _pane->bounds();
    if (visible.left() >= _drawnFromPixel && visible.right() <= _drawnToPixel)
        return;

    _drawnFromPixel = visible.left() - kPanesAhead * visible.width();
    _drawnToPixel = visible.right() + kPanesAhead * visible.width();
    for (const auto& row : _rows)
        row->calculateLayout(scale().ticksPerPixel(), _drawnFromPixel, _drawnToPixel, fromUpdate);
    calculateRulerLayout(_drawnFromPixel, _drawnToPixel);
}

void TimelineController::calculateRulerLayout(double from, double to)
{
    const QPointF topLeft(std::max(from, 0.0), _pane->height() - globals().rulerHeight());
    const QPointF bottomRight(std::min(to, contentWidth()), _pane->height());
    _ruler->resizeWithFrame({topLeft, bottomRight}, scale(), scale().rulerSpacing(_pane->width()));
}

void TimelineController::offsetViewsForTrim(double offset)
{
    for (const auto& row : _rows) {
        QRectF frame = row->view()->frame();
        frame.moveLeft(offset);
        row->view()->setFrame(frame);
    }
    _ruler->setOffset(offset);
}

// Commands and observers

void TimelineController::insertMusicClip(const ClipHandle& clip, Time time, bool timeToEnd)
{
    if (TrackViewController* firstAudioRow = row(1))
        firstAudioRow->insertClip(clip, time);

    // Without a sender, so that this pane follows as well.
    globals().setCurrentTime(timeToEnd ? Ticks(endOf(clip)) : time, nullptr);
}

void TimelineController::redrawSelection()
{
    for (const auto& row : _rows) {
        row->redrawClips([selected = globals().getSelectedClip(), last = globals().getLastSelectedClip()](
                             const ClipHandle& clip) { return clip == selected || clip == last; });
    }
}

void TimelineController::enablePricisionTrimmer(bool enable)
{
    if (!enable) {
        _trimmer.leavePrecisionMode();
        _rows[0]->redrawClips([](const ClipHandle&) { return true; });
    }
    _trimmer.refreshTrimHandles();
}

void TimelineController::observeUpdateTimeline()
{
    if (globals().getUpdateType() != tuParameters)
        layOutProject(true);
}

void TimelineController::observeSelectedClip()
{
    redrawSelection();
    if (!globals().isPrecisionEditor())
        _trimmer.refreshTrimHandles();
}

void TimelineController::observeCombined(Sender sender)
{
    observeUpdateTimeline();
    observeCurrentTime(sender, false);
    observeSelectedClip();
}

void TimelineController::observePrecisionTimmerClips()
{
    _rows[0]->redrawClips([](const ClipHandle&) { return true; });
    _trimmer.refreshTrimHandles();
}
