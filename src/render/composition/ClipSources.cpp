#include "render/composition/ClipSources.h"

#include "model/timeline/Clip.h"
#include "render/Frame.h"

namespace RenderModel {

using namespace TimelineModel;
using Base::MediaTime;

namespace {

/// A photo or placeholder is the same at all times, so it keeps its range.
ClipSources WithRanges(ClipSources clip, const auto& rangeOf)
{
    for (MediaSource* source : {&clip.picture, &clip.sound}) {
        if (clip.isTemplate || !source->HasStillMarker())
            source->range = rangeOf(*source);
    }
    return clip;
}

} // namespace

std::optional<ClipSources> ClipSources::Of(const Clip& clip)
{
    const auto media = clip.GetMediaAt(0);
    if (!media)
        return std::nullopt;

    const auto standBy = std::static_pointer_cast<Media>(clip.GetFirstReplaceableMedia());
    ClipSources sources{*GetMediaInfoVideo(media, standBy), *GetMediaInfoAudio(media, standBy), clip.IsIMG(),
                        clip.IsIMG() && clip.IsRendered()};
    for (MediaSource* source : {&sources.picture, &sources.sound})
        source->range.duration = std::min(source->range.duration, FromTicks(clip.Length()));
    return sources;
}

ClipSources ClipSources::TailHandle(MediaTime length) const
{
    return WithRanges(*this, [&](const MediaSource& source) {
        const MediaTime start = source.range.End();
        return Base::TimeRange{start, std::min(FromTicks(source.sourceDuration) - start, length)};
    });
}

ClipSources ClipSources::HeadHandle(MediaTime length) const
{
    return WithRanges(*this, [&](const MediaSource& source) {
        const MediaTime end = ToMediaTime(source.usedMedia->GetStartTime());
        return Base::TimeRange::Between(std::max(end - length, MediaTime()), end);
    });
}

Base::TimeRange TargetRange(const Clip& clip)
{
    return {FromTicks(clip.Start()), FromTicks(clip.Length())};
}

} // namespace RenderModel
