#include "platform/media/rendering/ShotList.h"

#include <algorithm>

namespace AV {
namespace {

MediaTime TargetStart(const Segment& segment)
{
    return segment.target.start;
}

bool Continues(const Segment& earlier, const Segment& later, MediaTime frameDuration)
{
    const MediaTime jump = later.source.start - earlier.source.End();
    return later.target.start == earlier.target.End() && jump >= -frameDuration && jump <= frameDuration
           && later.url == earlier.url;
}

} // namespace

ShotList::ShotList(const Composition& composition)
    : _composition(composition)
{
    std::vector<const Segment*> segments;
    for (const CompositionTrack& track : composition.tracks) {
        for (const Segment& segment : track.segments) {
            if (track.kind == TrackKind::Video && !segment.IsEmpty())
                segments.push_back(&segment);
        }
    }
    std::ranges::stable_sort(segments, {}, [](const Segment* segment) { return segment->target.start; });
    for (const Segment* segment : segments)
        _shotOfSegment[segment] = ShotFor(*segment);
}

size_t ShotList::ShotFor(const Segment& segment)
{
    for (size_t index = _shots.size(); index-- > 0;) {
        if (Continues(*_shots[index].last, segment, _composition.frameDuration)) {
            _shots[index].last = &segment;
            return index;
        }
    }
    _shots.push_back({&segment, &segment});
    return _shots.size() - 1;
}

ShotList::Position ShotList::Locate(int trackId, MediaTime time) const
{
    const auto track = std::ranges::find(_composition.tracks, trackId, &CompositionTrack::id);
    if (track == _composition.tracks.end())
        return {};
    const auto next = std::ranges::upper_bound(track->segments, time, {}, TargetStart);
    const auto entry = next == track->segments.begin() ? _shotOfSegment.end() : _shotOfSegment.find(&next[-1]);
    if (entry == _shotOfSegment.end() || !entry->first->target.Contains(time))
        return {};

    const Segment& segment = *entry->first;
    const bool isHeld = segment.source.duration <= _composition.frameDuration;
    const double elapsed = isHeld ? 0 : (time - segment.target.start).Seconds();
    return {&_shots[entry->second], segment.source.start.Seconds() + elapsed * segment.Speed()};
}

std::span<const Shot> ShotList::After(MediaTime time) const
{
    return {std::ranges::upper_bound(_shots, time, {}, &Shot::Start), _shots.end()};
}

} // namespace AV
