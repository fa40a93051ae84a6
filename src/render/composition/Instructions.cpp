#include "render/composition/Instructions.h"

#include "base/Log.h"
#include "render/Frame.h"

#include <algorithm>

namespace RenderModel {

using Base::MediaTime;
using Base::TimeRange;

namespace {

constexpr MediaTime kOneTick = FromTicks(1);

MediaTime Half(MediaTime duration)
{
    return {duration.value / 2, duration.timescale};
}

/// The loudness from its value at the start of `range` to that at the end.
void AddRamp(AV::Envelope& volume, const Loudness& loudness, TimeRange range)
{
    volume.AddRamp(loudness.At(range.start), loudness.At(range.End()), range);
}

void AddLoggedRamp(AV::Envelope& volume, const char* name, const Loudness& loudness, TimeRange range)
{
    if (range.IsEmpty())
        return;
    AddRamp(volume, loudness, range);
    PI_LOG(AREA_PI, LOG_DETAIL, "Added %s, start=%ld, duration=%ld", name, range.start.value, range.duration.value);
}

/// `time`, but within the range; its start where the range is empty.
MediaTime Within(TimeRange range, MediaTime time)
{
    return std::max(std::min(time, range.End()), range.start);
}

/// The part of a ramp up to `end`: a sound whose material ends early fades out by then.
TimeRange Until(TimeRange ramp, MediaTime end)
{
    return TimeRange::Between(ramp.start, Within(ramp, end));
}

/// The part of a ramp from `start`: a sound whose material starts late fades in from there.
TimeRange From(TimeRange ramp, MediaTime start)
{
    return TimeRange::Between(Within(ramp, start), std::max(ramp.End(), ramp.start));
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

SoundCrossing CrossDissolveCrossing(TimeRange range)
{
    const TimeRange ramp = TimeRange::Between(range.start + kOneTick, range.End());
    return {ramp, ramp};
}

SoundCrossing DipCrossing(TimeRange range)
{
    const TimeRange first{range.start, Half(range.duration) - kOneTick};
    return {first, {first.End(), first.duration}};
}

void AddEmptyAudioInstruction(AV::Envelope& volume, TimeRange range)
{
    volume.AddRamp(0, 0, range);
}

void AddAudioInstructionWithFades(AV::Envelope& volume, TimeRange range, const Loudness& loudness)
{
    const MediaTime riseEnd = Within(range, loudness.RiseEnd());
    const MediaTime fallStart = Within(TimeRange::Between(riseEnd, range.End()), loudness.FallStart());
    AddLoggedRamp(volume, "fadeIn", loudness, TimeRange::Between(range.start, riseEnd));
    AddLoggedRamp(volume, "middle", loudness, TimeRange::Between(riseEnd, fallStart));
    AddLoggedRamp(volume, "fadeOut", loudness, TimeRange::Between(fallStart, range.End()));
}

void AddAudioCrossDissolveInstruction(AV::Envelope& outgoing, const Loudness& outgoingLoudness, AV::Envelope& incoming,
                                      const Loudness& incomingLoudness, TimeRange range)
{
    const SoundCrossing crossing = CrossDissolveCrossing(range);
    outgoing.Set(outgoingLoudness.At(range.start), range.start);
    AddRamp(outgoing, outgoingLoudness, Until(crossing.outgoing, outgoingLoudness.Heard().End()));
    incoming.Set(0, range.start);
    AddRamp(incoming, incomingLoudness, From(crossing.incoming, incomingLoudness.Heard().start));
}

void AddAudioDipInstruction(AV::Envelope& outgoing, const Loudness& outgoingLoudness, AV::Envelope& incoming,
                            const Loudness& incomingLoudness, TimeRange range)
{
    const SoundCrossing crossing = DipCrossing(range);
    const TimeRange down = Until(crossing.outgoing, outgoingLoudness.Heard().End());
    AddRamp(outgoing, outgoingLoudness, down);
    AddRamp(outgoing, outgoingLoudness, TimeRange::Between(down.End(), crossing.incoming.End()));

    const TimeRange up = From(crossing.incoming, incomingLoudness.Heard().start);
    AddRamp(incoming, incomingLoudness, TimeRange::Between(range.start, up.start));
    AddRamp(incoming, incomingLoudness, up);
}

} // namespace RenderModel
