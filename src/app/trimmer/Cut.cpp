#include "app/trimmer/Cut.h"

#include "model/timeline/Ticks.h"

#include <algorithm>

using namespace TimelineModel;

namespace {

bool isTransition(const ClipHandle& clip)
{
    return clip && clip->GetAssetType() == LibraryModel::atVTransition;
}

int64_t startOf(const ClipHandle& clip)
{
    return clip->GetStartTime().value;
}

int64_t endOf(const ClipHandle& clip)
{
    return startOf(clip) + clip->GetDuration().value;
}

int64_t middleOf(const ClipHandle& clip)
{
    return startOf(clip) + clip->GetDuration().value / 2;
}

ClipHandle clipBefore(const ITrack& track, int64_t time)
{
    return track.GetClipAtTime(Ticks(time - kFrameTicks));
}

} // namespace

Cut::Cut(TrackHandle track, int64_t time)
    : _track(std::move(track))
    , _outClip(clipBefore(*_track, time))
    , _inClip(_track->GetClipAtTime(Ticks(time)))
{
    if (isTransition(_outClip))
        _outClip = clipBefore(*_track, startOf(_outClip));
    if (isTransition(_inClip))
        _inClip = _track->GetClipAtTime(Ticks(endOf(_inClip) + kFrameTicks));
    if (_inClip == _outClip)
        _inClip = nullptr;
    if (isTransition(_inClip))
        _realInClip = _track->GetClipAtTime(Ticks(endOf(_inClip)));
}

std::optional<int64_t> Cut::previous(const ITrack& track, int64_t time)
{
    ClipHandle before = clipBefore(track, time);
    // With the time on a clip's first frame, as it is after a step, the transition in front of it is this very cut.
    if (isTransition(before))
        before = clipBefore(track, startOf(before));
    if (!before)
        return std::nullopt;
    if (!before->HasHeadTransition())
        return startOf(before);

    const ClipHandle transition = clipBefore(track, startOf(before));
    return transition ? std::optional(middleOf(transition)) : std::nullopt;
}

std::optional<int64_t> Cut::next(const ITrack& track, int64_t time)
{
    ClipHandle current = track.GetClipAtTime(Ticks(time));
    if (isTransition(current))
        current = track.GetClipAtTime(Ticks(endOf(current)));
    if (!current)
        return std::nullopt;

    const ClipHandle after = track.GetClipAtTime(Ticks(endOf(current)));
    return isTransition(after) ? middleOf(after) : endOf(current);
}

int64_t Cut::time() const
{
    return in() ? startOf(in()) : endOf(_outClip);
}

int64_t Cut::transitionOverlap() const
{
    return _realInClip ? _inClip->GetDuration().value / 2 : 0;
}

int64_t Cut::outPoint() const
{
    const MediaHandle media = _outClip->GetMedia(0);
    return media->GetStartTime().value + media->GetDuration().value + transitionOverlap();
}

int64_t Cut::inPoint() const
{
    return in()->GetMedia(0)->GetStartTime().value - transitionOverlap();
}

Cut::Range Cut::loopRange(int64_t projectDuration) const
{
    constexpr int64_t kReach = 3 * kTicksPerSecond;
    if (!out() && !in())
        return {};

    const int64_t markIn = out() ? endOf(out()) - kReach : startOf(in());
    const int64_t markOut = in() ? startOf(in()) + kReach : endOf(out()) - kFrameTicks;
    return {std::max<int64_t>(markIn, 0), std::min(markOut, projectDuration)};
}

int64_t Cut::room(PrecisionTrimSelection selection, TrimDirection direction) const
{
    const int64_t outRoom = out() ? _track->CanTrimClip(out(), tpTail, direction).value : 0;
    const int64_t inRoom = in() ? _track->CanTrimClip(in(), tpHead, direction).value : 0;
    if (selection == PrecisionTrimSelection::Both)
        return std::min(outRoom, inRoom);
    return selection == PrecisionTrimSelection::Out ? outRoom : inRoom;
}

bool Cut::trim(PrecisionTrimSelection selection, TrimDirection direction, int64_t amount) const
{
    if (selection != PrecisionTrimSelection::In && !_track->TrimClip(out(), tpTail, direction, Ticks(amount)))
        return false;
    return selection == PrecisionTrimSelection::Out || _track->TrimClip(in(), tpHead, direction, Ticks(amount));
}
