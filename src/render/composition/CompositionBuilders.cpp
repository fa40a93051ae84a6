#include "render/composition/CompositionBuilders.h"

#include "model/timeline/Timeline.h"
#include "render/Frame.h"
#include "render/composition/VideoTrackLayout.h"

namespace RenderModel {

using namespace TimelineModel;
using Base::MediaTime;
using Base::TimeRange;

namespace {

AV::Composition EmptyComposition(AV::PixelSize size, bool playback)
{
    AV::Composition composition;
    composition.renderSize = size;
    composition.renderScale = playback ? 0.5 : 1.0;
    composition.frameDuration = FromTicks(kFrameTicks);
    return composition;
}

void AddVideoTrack(AV::Composition& composition, const Track& track, MediaTime projectEnd)
{
    VideoTrackLayout layout(composition);
    layout.AddClips(track.GetAllClips());
    const TimeRange rest = TimeRange::Between(ToMediaTime(track.GetTrackDuration()), projectEnd);
    if (track.GetTrackType() == ttPrimaryVideo && !rest.IsEmpty())
        layout.AddBlank(rest);
}

void AddAudioTrack(AV::Composition& composition, const Track& track, MediaTime projectEnd)
{
    AV::CompositionTrack& audio = AddTrack(composition, AV::TrackKind::Audio);
    for (const auto& clip : track.GetAllClips()) {
        const auto media = clip->GetMediaAt(0);
        TimeRange target = TargetRange(*clip);
        if (!media || media->IsMissing() || target.start >= projectEnd || target.start < RunningEnd(audio))
            continue;

        target.duration = std::min(target.duration, projectEnd - target.start);
        const MediaSource sound = ClipSources::Of(*clip)->sound;
        AddSegmentForMedia(audio, sound.url, media->GetAudioTrackID(), sound.range, target, daEmptyAfter);
        AddAudioInstructionWithFades(audio.volume, target, Loudness(*media, target));
    }
}

void AddSinglePicture(AV::Composition& composition, const MediaSource& source, MediaTime length, DiffAction action)
{
    AV::CompositionTrack& track = AddTrack(composition, AV::TrackKind::Video);
    AddSegmentForMedia(track, source.url, source.trackID, source.range, {{}, length}, action);
    AddBasicVideoInstruction(composition.instructions, {{}, length}, LayerOf(track, source.transform));
}

} // namespace

AV::Composition CreateInternalComposition(const std::shared_ptr<ITimeline>& timeline, AV::PixelSize size, bool playback)
{
    AV::Composition composition = EmptyComposition(size, playback);
    if (!timeline)
        return composition;

    const auto& project = static_cast<const Timeline&>(*timeline);
    const auto lock = project.Lock();
    const MediaTime end = ToMediaTime(project.GetTimelineDuration());
    for (const auto& track : project.GetAllTracks()) {
        if (track->GetTrackType() == ttPrimaryVideo || track->GetTrackType() == ttVideo)
            AddVideoTrack(composition, *track, end);
        else
            AddAudioTrack(composition, *track, end);
    }

    const Timecode timecode = project.GetTimecode();
    composition.frameDuration = {TimeUtilities::GetTimeStepForTimecode(timecode),
                                 int32_t(TimeUtilities::GetTimeScaleForTimecode(timecode))};
    return composition;
}

AV::Composition CreateInternalCompositionForMedia(const std::shared_ptr<IMedia>& media, AV::PixelSize size,
                                                  bool playback)
{
    AV::Composition composition = EmptyComposition(size, playback);
    if (!media)
        return composition;

    const bool isPhoto = media->GetAsset()->GetAssetType() == LibraryModel::atPhoto;
    const MediaTime length = isPhoto ? FromTicks(kStillTicks) : ToMediaTime(media->GetMaxDuration());
    if (media->GetAvailableStreams() & sbVideo) {
        MediaSource picture = *GetMediaInfoVideo(std::static_pointer_cast<Media>(media), nullptr);
        const bool isPlaceholder = media->IsMissing() || (media->IsRenderRequired() && !media->IsRendered());
        if (!isPlaceholder)
            picture.range = {{}, length};
        AddSinglePicture(composition, picture, length, daFreezeLastFrame);
    } else if (media->GetAvailableStreams() & sbAudio) {
        AddSinglePicture(composition, BlankVideo(), length, daEmptyAfter);
    }
    return composition;
}

AV::Composition CreateInternalBlankComposition(Time duration, AV::PixelSize size, bool playback)
{
    AV::Composition composition = EmptyComposition(size, playback);
    AddSinglePicture(composition, BlankVideo(), ToMediaTime(duration), daScaleToFit);
    return composition;
}

} // namespace RenderModel
