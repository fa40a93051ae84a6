#include "app/storyline/TrackViewController.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"

using namespace TimelineModel;

namespace {

constexpr double kNarrowestBar = 1;
/// How far a bar reaches beyond the stretch that is laid out, which keeps its false end out of sight.
constexpr double kOverhang = 5;

QRectF stretched(const QRectF& rect, double scale)
{
    return {rect.x() * scale, rect.y(), std::max(rect.width() * scale, kNarrowestBar), rect.height()};
}

} // namespace

TrackViewController::TrackViewController(TrackType trackType, long index)
    : _trackType(trackType)
    , _trackIndex(index)
{
}

void TrackViewController::loadView()
{
    setView(std::make_shared<UI::View>());
}

TrackHandle TrackViewController::getTrack() const
{
    return globals().getTimeline()->GetTrackForType(_trackType, _trackIndex);
}

// Layout

bool TrackViewController::isAffectedByUpdate() const
{
    const TimelineUpdateType type = globals().getUpdateType();
    return type < tuInsert || type > tuParameters || globals().getUpdateTrack() == getTrack();
}

void TrackViewController::calculateLayout(double ticksPerPixel, double from, double to, bool fromUpdate)
{
    if (fromUpdate && from == _from && to == _to && !isAffectedByUpdate())
        return;
    _from = from;
    _to = to;
    _clipRects.clear();
    _bars.clear();
    for (const auto& bar : view()->subviews())
        bar->removeFromSuperview();

    const TrackHandle track = getTrack();
    for (long index = 0; track && index < track->GetClipCount(); ++index) {
        const ClipHandle clip = track->GetClip(index);
        const QRectF& rect = _clipRects.emplace_back(rectOf(clip, ticksPerPixel));
        if (rect.right() > from && rect.left() < to)
            addBar(clip, index, ticksPerPixel);
    }
}

QRectF TrackViewController::rectOf(const ClipHandle& clip, double ticksPerPixel)
{
    const double width = double(lengthOf(clip)) / ticksPerPixel - globals().gapBetweenClips();
    return {double(startOf(clip)) / ticksPerPixel, 0, std::max(width, kNarrowestBar), view()->height()};
}

void TrackViewController::addBar(const ClipHandle& clip, long index, double ticksPerPixel)
{
    const QRectF whole = getClipRect(index);
    QRectF shown = whole;
    shown.setLeft(std::max(whole.left(), _from - kOverhang));
    shown.setRight(std::min(whole.right(), _to + kOverhang));

    const auto ticksTo = [&](double x) { return std::llround((x - whole.left()) * ticksPerPixel); };
    const auto bar = view()->add<ClipView>(shown, clip, ticksTo(shown.left()), ticksTo(shown.right()));
    bar->setIndex(index);
    _bars.push_back({bar});
}

QRectF TrackViewController::getClipRect(long index) const
{
    return index >= 0 && index < std::ssize(_clipRects) ? _clipRects[static_cast<size_t>(index)] : QRectF();
}

void TrackViewController::resizeClipHeightsToTrack()
{
    for (const Bar& bar : _bars) {
        QRectF frame = bar.view->frame();
        frame.setHeight(view()->height());
        bar.view->setFrame(frame);
    }
}

void TrackViewController::resizeClipsWithScale(double scale)
{
    _from *= scale;
    _to *= scale;
    for (QRectF& rect : _clipRects)
        rect = stretched(rect, scale);
    for (const auto& bar : view()->subviews())
        bar->setFrame(stretched(bar->frame(), scale));
}

void TrackViewController::redrawClips(const std::function<bool(const ClipHandle&)>& matches)
{
    for (const Bar& bar : _bars) {
        if (matches(bar.view->getClip()))
            bar.view->setNeedsDisplay();
    }
}

void TrackViewController::insertClip(const ClipHandle& clip, Time time)
{
    const TrackHandle track = getTrack();
    if (!track)
        return;
    track->PlaceClipAtTime(clip, {std::max<int64_t>(time.value, 0), time.timescale});
    globals().postUpdateTimeline(this, tuInsert, track, clip);
}

// Trims

void TrackViewController::saveClipState()
{
    for (Bar& bar : _bars)
        bar = {bar.view, bar.view->frame(), bar.view->markIn(), bar.view->duration()};
}

void TrackViewController::resizeAndShiftFromIndex(long index, TrimPosition position, double distance, double seconds)
{
    for (const Bar& bar : _bars) {
        const long barIndex = bar.view->index();
        if (barIndex == index)
            resizeBar(bar, position, distance, seconds);
        else if (_trackType == ttPrimaryVideo && (barIndex < index) == (position == tpHead))
            bar.view->setFrame(bar.savedFrame.translated(distance, 0));
    }
}

void TrackViewController::resizeBar(const Bar& bar, TrimPosition position, double distance, double seconds)
{
    const auto change = Base::MediaTime::FromSeconds(seconds);
    if (position == tpHead) {
        bar.view->resizeWithFrame(bar.savedFrame.adjusted(distance, 0, 0, 0), bar.savedMarkIn + change,
                                  bar.savedDuration - change);
    } else {
        bar.view->resizeWithFrame(bar.savedFrame.adjusted(0, 0, distance, 0), bar.savedMarkIn,
                                  bar.savedDuration + change);
    }
    if (_trackType != ttPrimaryVideo)
        view()->bringSubviewToFront(bar.view);
}

void TrackViewController::TrimUpdateClipsWithIndex(long index, double ticksPerPixel)
{
    for (const Bar& bar : _bars) {
        if (std::abs(bar.view->index() - index) <= 1)
            bar.view->setFrame(rectOf(bar.view->getClip(), ticksPerPixel));
    }
}
