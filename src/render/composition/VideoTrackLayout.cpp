#include "render/composition/VideoTrackLayout.h"

#include "model/timeline/Clip.h"

#include <algorithm>
#include <utility>

namespace RenderModel {

using namespace LibraryModel;
using namespace TimelineModel;
using Base::MediaTime;
using Base::TimeRange;

namespace {

bool IsRegular(const Clip& clip)
{
    return clip.GetAssetType() == atVideo || clip.GetAssetType() == atPhoto || clip.IsIMG();
}

bool IsCrossDissolve(const Clip& transition)
{
    const std::string& url = transition.GetAssetURL();
    return url.empty() || url.find("crossdissolve") != std::string::npos;
}

SoundCrossing CrossingOf(const Clip& transition)
{
    const TimeRange range = TargetRange(transition);
    return IsCrossDissolve(transition) ? CrossDissolveCrossing(range) : DipCrossing(range);
}

} // namespace

/// The clips of the track, with what they show and play where they have media.
struct VideoTrackLayout::TrackClips {
    const std::vector<std::shared_ptr<Clip>>& clips;
    std::vector<std::optional<ClipSources>> sources;

    /// A transition is laid where it has a clip with media on either side.
    bool IsLaidTransition(size_t index) const
    {
        return index > 0 && index + 1 < clips.size() && clips[index]->IsTransition() && sources[index - 1]
               && sources[index + 1];
    }

    /// The sound of the clip at `index`, which goes on into the transitions on either side.
    Loudness LoudnessAt(size_t index) const
    {
        const ClipSources& clip = *sources[index];
        const TimeRange span = TargetRange(*clips[index]);
        // The sound's own material, where the track plays it.
        const MediaSource& sound = clip.sound;
        const auto material = [&] {
            const TimeRange extent = MaterialOf(sound);
            return TimeRange{span.start - sound.range.start + extent.start, extent.duration};
        };

        Loudness loudness(*sound.usedMedia, span);
        if (index > 0 && IsLaidTransition(index - 1)) {
            const MediaTime handle = clip.HeadHandle(TargetRange(*clips[index - 1]).duration).sound.range.duration;
            loudness.Enter(CrossingOf(*clips[index - 1]).incoming, std::max(span.start - handle, material().start));
        }
        if (IsLaidTransition(index + 1)) {
            const MediaTime handle = clip.TailHandle(TargetRange(*clips[index + 1]).duration).sound.range.duration;
            const MediaTime end = span.start + sound.range.duration + handle;
            loudness.Leave(CrossingOf(*clips[index + 1]).outgoing, std::min(end, material().End()));
        }
        return loudness;
    }
};

VideoTrackLayout::VideoTrackLayout(AV::Composition& composition)
    : _instructions(composition.instructions)
{
    using enum AV::TrackKind;
    const size_t first = composition.tracks.size();
    for (const AV::TrackKind kind : {Video, Video, Audio, Audio})
        AddTrack(composition, kind);

    AV::CompositionTrack* tracks = &composition.tracks[first];
    _video = {&tracks[0], &tracks[1]};
    _audio = {&tracks[2], &tracks[3]};
}

void VideoTrackLayout::AddClips(const std::vector<std::shared_ptr<Clip>>& clips)
{
    TrackClips track{clips, {}};
    track.sources.reserve(clips.size());
    for (const auto& clip : clips)
        track.sources.push_back(ClipSources::Of(*clip));

    for (size_t index = 0; index < clips.size(); ++index) {
        if (IsRegular(*clips[index]) && track.sources[index])
            AddRegularClip(track, index);
        else if (track.IsLaidTransition(index))
            AddTransition(track, index);
    }
}

void VideoTrackLayout::AddBlank(TimeRange range)
{
    const MediaSource blank = BlankVideo();
    AddSegmentForMedia(*_video[_side], blank.url, blank.trackID, blank.range, range, daScaleToFit);
    AddBasicVideoInstruction(_instructions, range, LayerOf(*_video[_side]));
}

void VideoTrackLayout::AddRegularClip(const TrackClips& track, size_t index)
{
    const ClipSources& sources = *track.sources[index];

    // Consecutive parts of one movie stay on one side.
    if (std::exchange(_lastPictureURL, sources.picture.url) == sources.picture.url)
        _side = Other(_side);

    const TimeRange target = TargetRange(*track.clips[index]);
    const DiffAction soundAction = sources.IsStill(sources.sound) ? daScaleToFit : daEmptyAfter;
    AddBasicVideoInstruction(_instructions, target, Lay(sources, _side, target, daFreezeLastFrame, soundAction));
    if (sources.sound.trackID == Media::kNoTrack)
        AddEmptyAudioInstruction(_audio[_side]->volume, target);
    else
        AddAudioInstructionWithFades(_audio[_side]->volume, target, track.LoudnessAt(index));
    _side = Other(_side);
}

void VideoTrackLayout::AddTransition(const TrackClips& track, size_t index)
{
    const Clip& transition = *track.clips[index];
    const ClipSources& from = *track.sources[index - 1];
    const ClipSources& to = *track.sources[index + 1];

    // Side A is the upper one, which the incoming picture of a dissolve has to be.
    const bool isDissolve = IsCrossDissolve(transition);
    if (isDissolve)
        _side = A;
    const Side in = _side;
    const Side out = Other(in);

    const TimeRange target = TargetRange(transition);
    const AV::Layer outgoing = Lay(from.TailHandle(target.duration), out, target, daFreezeLastFrame, daEmptyAfter);
    const AV::Layer incoming = Lay(to.HeadHandle(target.duration), in, target, daFreezeFirstFrame, daEmptyBefore);
    if (isDissolve)
        AddCrossDissolveInstruction(_instructions, target, outgoing, incoming);
    else
        AddDipToBlackInstruction(_instructions, target, outgoing, incoming, in == A);

    const auto addRamps = isDissolve ? AddAudioCrossDissolveInstruction : AddAudioDipInstruction;
    addRamps(_audio[out]->volume, track.LoudnessAt(index - 1), _audio[in]->volume, track.LoudnessAt(index + 1), target);

    // The next clip will switch sides for being of the same movie, but belongs on the incoming one.
    if (track.clips[index - 1]->GetAssetURL() == track.clips[index + 1]->GetAssetURL())
        _side = Other(_side);
}

AV::Layer VideoTrackLayout::Lay(const ClipSources& clip, Side side, TimeRange target, DiffAction pictureAction,
                                DiffAction soundAction)
{
    const MediaSource& picture = clip.picture;
    AddSegmentForMedia(*_video[side], picture.url, picture.trackID, picture.range, target,
                       clip.IsStill(picture) ? daScaleToFit : pictureAction);
    if (const MediaSource& sound = clip.sound; sound.trackID != Media::kNoTrack)
        AddSegmentForMedia(*_audio[side], sound.url, sound.trackID, sound.range, target, soundAction);
    return LayerOf(*_video[side], picture.transform);
}

} // namespace RenderModel
