#include "render/composition/Instructions.h"

#include "base/Log.h"
#include "model/timeline/IMedia.h"
#include "render/Frame.h"

namespace RenderModel {

using Base::MediaTime;
using Base::TimeRange;
using TimelineModel::IMedia;

namespace {

constexpr MediaTime kOneTick = FromTicks(1);

MediaTime Half(MediaTime duration)
{
    return {duration.value / 2, duration.timescale};
}

void AddLoggedRamp(AV::Envelope& volume, const char* name, float from, float to, TimeRange range)
{
    if (range.IsEmpty())
        return;
    volume.AddRamp(from, to, range);
    PI_LOG(AREA_PI, LOG_DETAIL, "Added %s, start=%ld, duration=%ld", name, range.start.value, range.duration.value);
}

} // namespace

AV::Layer LayerOf(const AV::CompositionTrack& track, const Base::AffineTransform& transform)
{
    return {track.id, transform, {}};
}

void AddBasicVideoInstruction(Instructions& instructions, TimeRange range, AV::Layer layer)
{
    instructions.push_back({range, {std::move(layer)}});
}

void AddCrossDissolveInstruction(Instructions& instructions, TimeRange range, AV::Layer outgoing, AV::Layer incoming)
{
    incoming.opacity.AddRamp(0, 1, range);
    instructions.push_back({range, {std::move(incoming), std::move(outgoing)}});
}

void AddDipToBlackInstruction(Instructions& instructions, TimeRange range, AV::Layer outgoing, AV::Layer incoming,
                              bool isIncomingOnTop)
{
    const MediaTime half = Half(range.duration);
    outgoing.opacity.AddRamp(1, 0, {range.start, half});
    incoming.opacity.Set(0, range.start);
    incoming.opacity.AddRamp(0, 1, {range.start + half, half});
    instructions.push_back(
        {range, isIncomingOnTop ? std::vector{incoming, outgoing} : std::vector{outgoing, incoming}});
}

void AddEmptyAudioInstruction(AV::Envelope& volume, TimeRange range)
{
    volume.AddRamp(0, 0, range);
}

void AddAudioInstructionWithFades(AV::Envelope& volume, TimeRange range, const IMedia& media)
{
    MediaTime fadeIn = std::max(ToMediaTime(media.GetFadeInDuration()), MediaTime());
    MediaTime fadeOut = std::max(ToMediaTime(media.GetFadeOutDuration()), MediaTime());
    if (!range.IsEmpty() && fadeIn + fadeOut > range.duration) {
        fadeIn = MediaTime::FromSeconds(range.duration.Seconds() * fadeIn.Seconds() / (fadeIn + fadeOut).Seconds());
        fadeOut = range.duration - fadeIn;
    }

    const auto level = float(media.GetVolume());
    const TimeRange middle = TimeRange::Between(range.start + fadeIn, range.End() - fadeOut);
    AddLoggedRamp(volume, "fadeIn", 0, level, {range.start, fadeIn});
    AddLoggedRamp(volume, "middle", level, level, middle);
    AddLoggedRamp(volume, "fadeOut", level, 0, {middle.End(), fadeOut});
}

void AddAudioCrossDissolveInstruction(AV::Envelope& outgoing, const IMedia& outgoingMedia, AV::Envelope& incoming,
                                      const IMedia& incomingMedia, TimeRange range)
{
    const TimeRange ramp = TimeRange::Between(range.start + kOneTick, range.End());
    outgoing.Set(float(outgoingMedia.GetVolume()), range.start);
    outgoing.AddRamp(float(outgoingMedia.GetVolume()), 0, ramp);
    incoming.Set(0, range.start);
    incoming.AddRamp(0, float(incomingMedia.GetVolume()), ramp);
}

void AddAudioDipInstruction(AV::Envelope& outgoing, const IMedia& outgoingMedia, AV::Envelope& incoming,
                            const IMedia& incomingMedia, TimeRange range)
{
    const TimeRange first{range.start, Half(range.duration) - kOneTick};
    const TimeRange second{first.End(), first.duration};
    outgoing.AddRamp(float(outgoingMedia.GetVolume()), 0, first);
    outgoing.AddRamp(0, 0, second);
    incoming.AddRamp(0, 0, first);
    incoming.AddRamp(0, float(incomingMedia.GetVolume()), second);
}

} // namespace RenderModel
