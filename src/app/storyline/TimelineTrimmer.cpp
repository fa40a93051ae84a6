#include "app/storyline/TimelineTrimmer.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/Clips.h"
#include "app/storyline/TimelineController.h"
#include "app/storyline/TrimHandle.h"
#include "platform/ui/Gesture.h"

#include <numeric>

using namespace TimelineModel;

namespace {

TrimDirection opposite(TrimDirection direction)
{
    return direction == tdEarlier ? tdLater : tdEarlier;
}

TrimDirection inwards(TrimPosition position)
{
    return position == tpHead ? tdLater : tdEarlier;
}

int64_t sourceEdgeOf(const IMedia& media, TrimPosition position)
{
    return media.GetStartTime().value + (position == tpTail ? media.GetDuration().value : 0);
}

} // namespace

TimelineTrimmer::TimelineTrimmer(TimelineController& timeline)
    : _timeline(timeline)
{
}

// The handles

void TimelineTrimmer::addHandles()
{
    for (const TrimPosition position : {tpHead, tpTail}) {
        const auto dragged = [this, position](UI::Gesture& gesture) { trim(position, gesture); };
        _handles[position] =
            _timeline.pane().add<TrimHandle>(position, UI::Callback<UI::Gesture&>(&_timeline, dragged));
        _handles[position]->setHidden(true);
    }
}

/// It reaches from the top of the row down through the ruler.
void TimelineTrimmer::placeHandle(TrimPosition position, int64_t time, double width, TrackViewController& row)
{
    const double x = std::floor(_timeline.scale().timeValueToPixels(time) - width / 2);
    const double top = row.view()->frame().top();
    handle(position).setDragAreaHeight(static_cast<int>(globals().rulerHeight() * 1.7));
    handle(position).setFrame({x, top, width, _timeline.pane().height() - top});
}

void TimelineTrimmer::refreshTrimHandles()
{
    if (globals().isPrecisionEditor())
        return updatePrecisionTrimmerHandles();

    const ClipHandle clip = globals().getSelectedClip();
    TrackViewController* row = _timeline.rowOf(clip);
    for (const TrimPosition position : {tpHead, tpTail}) {
        handle(position).setHidden(!row);
        if (!row)
            continue;
        placeHandle(position, edgeOf(clip, position), TrimHandle::kWidth, *row);
        for (const TrimDirection direction : {tdLater, tdEarlier})
            handle(position).setHasMeat(direction, row->getTrack()->CanTrimClip(clip, position, direction).value != 0);
    }
}

/// The tail handle of the outgoing clip stands on the cut; at the project's start, the head handle of the first clip.
void TimelineTrimmer::updatePrecisionTrimmerHandles()
{
    const ClipHandle out = globals().precisionTrimOutClip();
    const ClipHandle in = globals().precisionTrimInClip();
    if (TrackViewController* row = _timeline.rowOf(out ? out : in)) {
        const TrimPosition position = out ? tpTail : tpHead;
        const int64_t cut = out && in ? std::midpoint(endOf(out), startOf(in)) : edgeOf(out ? out : in, position);
        placeHandle(position, cut, TrimHandle::kPrecisionWidth, *row);
        handle(position).setIsPrecision(true);
        otherHandle(position).setIsPrecision(false);
    }
    for (const auto& each : _handles)
        each->setHidden(!each->isPrecision());
}

void TimelineTrimmer::leavePrecisionMode()
{
    for (const auto& each : _handles)
        each->setIsPrecision(false);
}

// A trim

void TimelineTrimmer::trim(TrimPosition position, const UI::Gesture& gesture)
{
    if (globals().getSelectedClip()) {
        globals().editor()->dismissTextEditing(true);
        if (gesture.state() == UI::Gesture::State::Began && !globals().isDragging() && !_trim)
            beginTrim(position);
    }
    if (!_trim || _trim->position != position)
        return;

    if (_trim->row.getTrack()->IsClipInTrack(_trim->clip)) {
        const Move move = moveTo(gesture.locationIn(&_timeline.pane()).x());
        showOnHandles(move);
        if (handle(position).hasMeat(inwards(position)))
            showInRow(move);
        globals().editor()->seekDuringTrim(previewTime(move));
        globals().editor()->trimStoryboardClip(_trim->clip, position == tpTail ? move.ticks() : -move.ticks());
        if (gesture.state() == UI::Gesture::State::Ended)
            applyTrim(move);
    }
    if (gesture.isOver())
        endTrim(gesture.state() == UI::Gesture::State::Cancelled);
}

void TimelineTrimmer::beginTrim(TrimPosition position)
{
    const ClipHandle clip = globals().getSelectedClip();
    TrackViewController* row = _timeline.rowOf(clip);
    if (!row)
        return;

    const TrackHandle track = row->getTrack();
    const auto limit = [&](TrimDirection direction) { return track->CanTrimClip(clip, position, direction).value; };
    _trim.emplace(clip, position, *row, track->GetClipIndex(clip), std::array{limit(tdEarlier), limit(tdLater)});
    row->saveClipState();
    otherHandle(position).setAlpha(0);

    IEditor& editor = *globals().editor();
    editor.switchToTimelinePlayer();
    globals().setIsDragging(true);
    editor.searchlightUpdateAndDisplay(false);
    if (const MediaHandle media = previewedMedia())
        editor.switchToTrimPlayer(media, Ticks(sourceEdgeOf(*media, isTransition(clip) ? tpHead : position)));
}

TimelineTrimmer::Move TimelineTrimmer::moveTo(double x) const
{
    const TimelineScale scale = _timeline.scale();
    const int64_t edge = edgeOf(_trim->clip, _trim->position);
    const int64_t ticks = scale.pixelsToTimeValue(x) - edge;

    Move move{ticks < 0 ? tdEarlier : tdLater, std::abs(ticks), x, false};
    if (const int64_t limit = _trim->limits[move.direction]; move.amount >= limit) {
        move.amount = limit;
        move.x = scale.timeValueToPixels(edge + move.ticks());
        move.isAtLimit = true;
    }
    return move;
}

void TimelineTrimmer::showOnHandles(const Move& move)
{
    TrimHandle& own = handle(_trim->position);
    QRectF frame = own.frame();
    frame.moveLeft(std::floor(move.x - frame.width() / 2));
    own.setFrame(frame);

    // At a limit only that way closes; the other side shows what it did before.
    for (const TrimDirection direction : {tdEarlier, tdLater}) {
        if (move.isAtLimit && direction != move.direction)
            continue;
        own.setHasMeat(direction, !move.isAtLimit);
        if (isTransition(_trim->clip))
            otherHandle(_trim->position).setHasMeat(opposite(direction), !move.isAtLimit);
    }
}

void TimelineTrimmer::showInRow(const Move& move)
{
    const auto& [clip, position, row, index, limits] = *_trim;
    const TimelineScale scale = _timeline.scale();
    const auto distanceFromEdge = [&] {
        return move.x - scale.timeValueToPixels(edgeOf(_trim->clip, _trim->position));
    };
    if (!isTransition(clip))
        return row.resizeAndShiftFromIndex(index, position, distanceFromEdge(),
                                           scale.pixelsToSeconds(distanceFromEdge()));

    // A transition changes its neighbours by rules that only the model knows, so the trim is tried and taken back.
    const TrackHandle track = row.getTrack();
    track->SetIgnoreArchive(true);
    const bool wasTried = track->TrimClip(clip, position, move.direction, Ticks(move.amount));
    row.TrimUpdateClipsWithIndex(index, scale.ticksPerPixel());
    _timeline.offsetViewsForTrim(distanceFromEdge());
    if (wasTried)
        track->TrimClip(clip, position, opposite(move.direction), Ticks(move.amount));
    track->SetIgnoreArchive(false);
}

/// The clip's own or, for a transition, that of the neighbour on the trimmed side. Empty when the project stays shown.
MediaHandle TimelineTrimmer::previewedMedia() const
{
    if (!isTransition(_trim->clip))
        return isVideoOrPhoto(_trim->clip) ? _trim->clip->GetMedia(0) : nullptr;
    const ClipHandle neighbour = _trim->row.getTrack()->GetClip(_trim->index + (_trim->position == tpHead ? -1 : 1));
    return neighbour ? neighbour->GetMedia(0) : nullptr;
}

Time TimelineTrimmer::previewTime(const Move& move) const
{
    const ClipHandle& clip = _trim->clip;
    const bool isHead = _trim->position == tpHead;
    const MediaHandle media = previewedMedia();
    if (!media && isTransition(clip))
        return Ticks(0);
    if (!media || (isHead && isOfType(clip, LibraryModel::atPhoto)))
        return Ticks(_timeline.scale().pixelsToTimeValue(move.x));

    int64_t time = sourceEdgeOf(*media, _trim->position) + move.ticks();
    if (isTransition(clip)) {
        const AssetHandle asset = clip->GetAsset();
        const long input = isHead ? 0 : 1;
        const double share = asset && input < asset->GetInputCount() ? asset->GetInputDurationPercent(input) : 0;
        time = sourceEdgeOf(*media, isHead ? tpTail : tpHead) + static_cast<int64_t>(double(move.ticks()) * share);
    }
    return Ticks(std::max<int64_t>(0, std::min(time, media->GetMaxDuration().value)));
}

void TimelineTrimmer::applyTrim(const Move& move)
{
    const TrackHandle track = _trim->row.getTrack();
    globals().beginTransaction();
    track->TrimClip(_trim->clip, _trim->position, move.direction, Ticks(move.amount));
    globals().postUpdateTimeline(&_timeline, _trim->position == tpHead ? tuTrimHead : tuTrimTail, track, _trim->clip);
    globals().commitTransaction();
}

void TimelineTrimmer::endTrim(bool cancelled)
{
    const Trim trim = *_trim;
    _trim.reset();
    globals().setIsDragging(false);
    otherHandle(trim.position).setAlpha(1);
    _timeline.offsetViewsForTrim(0);
    if (cancelled) {
        _timeline.layOutAgain();
        refreshTrimHandles();
    }

    IEditor& editor = *globals().editor();
    editor.trimStoryboardClip(trim.clip, 0);
    editor.switchToTimelinePlayer();
    editor.searchlightUpdateAndDisplay(true);
    if (trim.position == tpHead)
        globals().setCurrentTime(trim.clip->GetStartTime(), nullptr);
}
