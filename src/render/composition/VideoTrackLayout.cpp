#include "render/composition/VideoTrackLayout.h"

#include "model/timeline/Clip.h"

#include <utility>

namespace RenderModel {

using namespace LibraryModel;
using namespace TimelineModel;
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

} // namespace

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
    for (size_t index = 0; index < clips.size(); ++index) {
        if (IsRegular(*clips[index]))
            AddRegularClip(*clips[index]);
        else if (clips[index]->IsTransition() && index > 0 && index + 1 < clips.size())
            AddTransition(*clips[index], *clips[index - 1], *clips[index + 1]);
    }
}

void VideoTrackLayout::AddBlank(TimeRange range)
{
    const MediaSource blank = BlankVideo();
    AddSegmentForMedia(*_video[_side], blank.url, blank.trackID, blank.range, range, daScaleToFit);
    AddBasicVideoInstruction(_instructions, range, LayerOf(*_video[_side]));
}

void VideoTrackLayout::AddRegularClip(const Clip& clip)
{
    const std::optional<ClipSources> sources = ClipSources::Of(clip);
    if (!sources)
        return;

    // Consecutive parts of one movie stay on one side.
    if (std::exchange(_lastPictureURL, sources->picture.url) == sources->picture.url)
        _side = Other(_side);

    const TimeRange target = TargetRange(clip);
    const DiffAction soundAction = sources->IsStill(sources->sound) ? daScaleToFit : daEmptyAfter;
    AddBasicVideoInstruction(_instructions, target, Lay(*sources, _side, target, daFreezeLastFrame, soundAction));
    if (sources->sound.trackID == Media::kNoTrack)
        AddEmptyAudioInstruction(_audio[_side]->volume, target);
    else
        AddAudioInstructionWithFades(_audio[_side]->volume, target, *sources->sound.usedMedia);
    _side = Other(_side);
}

void VideoTrackLayout::AddTransition(const Clip& transition, const Clip& previous, const Clip& next)
{
    const std::optional<ClipSources> from = ClipSources::Of(previous);
    const std::optional<ClipSources> to = ClipSources::Of(next);
    if (!from || !to)
        return;

    // Side A is the upper one, which the incoming picture of a dissolve has to be.
    const bool isDissolve = IsCrossDissolve(transition);
    if (isDissolve)
        _side = A;
    const Side in = _side;
    const Side out = Other(in);

    const TimeRange target = TargetRange(transition);
    const AV::Layer outgoing = Lay(from->TailHandle(target.duration), out, target, daFreezeLastFrame, daEmptyAfter);
    const AV::Layer incoming = Lay(to->HeadHandle(target.duration), in, target, daFreezeFirstFrame, daEmptyBefore);
    if (isDissolve)
        AddCrossDissolveInstruction(_instructions, target, outgoing, incoming);
    else
        AddDipToBlackInstruction(_instructions, target, outgoing, incoming, in == A);

    const auto addRamps = isDissolve ? AddAudioCrossDissolveInstruction : AddAudioDipInstruction;
    addRamps(_audio[out]->volume, *from->sound.usedMedia, _audio[in]->volume, *to->sound.usedMedia, target);

    // The next clip will switch sides for being of the same movie, but belongs on the incoming one.
    if (previous.GetAssetURL() == next.GetAssetURL())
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
