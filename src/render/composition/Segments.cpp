#include "render/composition/Segments.h"

#include "render/Frame.h"

namespace RenderModel {

using Base::MediaTime;
using Base::TimeRange;

AV::CompositionTrack& AddTrack(AV::Composition& composition, AV::TrackKind kind)
{
    AV::CompositionTrack& track = composition.tracks.emplace_back();
    track.id = int(composition.tracks.size());
    track.kind = kind;
    if (kind == AV::TrackKind::Audio)
        track.volume.Set(0, MediaTime());
    return track;
}

MediaTime RunningEnd(const AV::CompositionTrack& track)
{
    return track.segments.empty() ? MediaTime() : track.segments.back().target.End();
}

void AddEmptyRange(AV::CompositionTrack& track, TimeRange target)
{
    if (!target.IsEmpty())
        track.segments.push_back(AV::Segment::Empty(target));
}

void AddSegmentForMedia(AV::CompositionTrack& track, const std::string& url, int64_t sourceTrackID, TimeRange source,
                        TimeRange target, DiffAction action)
{
    constexpr MediaTime kFrame = FromTicks(TimelineModel::kFrameTicks);
    const auto lay = [&](TimeRange from, TimeRange onto) {
        if (!onto.IsEmpty())
            track.segments.push_back({url, int(sourceTrackID), from, onto});
    };

    AddEmptyRange(track, TimeRange::Between(RunningEnd(track), target.start));

    const TimeRange used{source.start, std::max(std::min(source.duration, target.duration), MediaTime())};
    const MediaTime fill = target.duration - used.duration;
    switch (action) {
    case daFreezeLastFrame:
        lay(used, {target.start, used.duration});
        lay({std::max(used.End() - kFrame, MediaTime()), kFrame}, {target.End() - fill, fill});
        break;
    case daFreezeFirstFrame:
        lay({used.start, kFrame}, {target.start, fill});
        lay(used, {target.start + fill, used.duration});
        break;
    case daEmptyAfter:
        lay(used, {target.start, used.duration});
        AddEmptyRange(track, {target.End() - fill, fill});
        break;
    case daEmptyBefore:
        AddEmptyRange(track, {target.start, fill});
        lay(used, {target.start + fill, used.duration});
        break;
    case daScaleToFit:
        // A still before a transition has no source to spare, but must be seen.
        lay(source.IsEmpty() ? TimeRange{source.start, kFrame} : source, target);
        break;
    }
}

} // namespace RenderModel
