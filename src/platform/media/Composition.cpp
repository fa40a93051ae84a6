#include "platform/media/Composition.h"

#include <algorithm>

namespace AV {

bool Segment::IsEmpty() const
{
    return url.empty() || sourceTrackId <= 0 || target.IsEmpty();
}

Composition Composition::OfFile(const std::string& url)
{
    constexpr PixelSize kLargest{1280, 720};
    const auto info = Probe(url);
    const TimeRange whole{{}, info->duration};

    Composition composition;
    for (const TrackInfo& track : info->tracks) {
        composition.tracks.push_back({track.id, track.kind, {{url, track.id, whole, whole}}, {}});
        if (track.kind != TrackKind::Video)
            continue;
        composition.renderSize = track.UprightSize().ShrunkInto(kLargest);
        composition.instructions.push_back({whole, {{track.id, track.UprightTransform(composition.renderSize), {}}}});
    }
    return composition;
}

MediaTime Composition::Duration() const
{
    MediaTime duration;
    for (const CompositionTrack& track : tracks) {
        if (!track.segments.empty())
            duration = std::max(duration, track.segments.back().target.End());
    }
    return duration;
}

bool Composition::HasTrack(TrackKind kind) const
{
    return std::ranges::find(tracks, kind, &CompositionTrack::kind) != tracks.end();
}

int64_t Composition::FrameCount() const
{
    const int64_t ticks = Duration().Rescaled(frameDuration.timescale).value;
    return (ticks + frameDuration.value - 1) / frameDuration.value;
}

int64_t Composition::FrameAt(MediaTime time) const
{
    const int64_t frame = time.Rescaled(frameDuration.timescale, Base::Rounding::Down).value / frameDuration.value;
    return std::max<int64_t>(std::min(frame, FrameCount() - 1), 0);
}

MediaTime Composition::TimeOfFrame(int64_t frame) const
{
    return {frame * frameDuration.value, frameDuration.timescale};
}

} // namespace AV
