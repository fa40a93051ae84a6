#pragma once

#include "platform/media/Composition.h"
#include "render/composition/Loudness.h"

// What is seen and how loud it is, during a clip and during a transition.

namespace RenderModel {

using Instructions = std::vector<AV::Instruction>;

/// A fully opaque layer.
AV::Layer LayerOf(const AV::CompositionTrack& track, const Base::AffineTransform& transform = {});

void AddBasicVideoInstruction(Instructions& instructions, Base::TimeRange range, AV::Layer layer);
/// The incoming picture fades in above the outgoing one.
void AddCrossDissolveInstruction(Instructions& instructions, Base::TimeRange range, AV::Layer outgoing,
                                 AV::Layer incoming);
void AddDipToBlackInstruction(Instructions& instructions, Base::TimeRange range, AV::Layer outgoing, AV::Layer incoming,
                              bool isIncomingOnTop);

/// Where a transition takes the outgoing sound down and brings the incoming sound up.
struct SoundCrossing {
    Base::TimeRange outgoing;
    Base::TimeRange incoming;
};

SoundCrossing CrossDissolveCrossing(Base::TimeRange range);
/// Each half of the range, less a tick: the sound passes through silence in the middle.
SoundCrossing DipCrossing(Base::TimeRange range);

// The ramps below take their values from the clips' loudness at their ends, so that a sound's level runs on
// unbroken from its clip into a transition and out of it.

void AddEmptyAudioInstruction(AV::Envelope& volume, Base::TimeRange range);
/// Fade-in, middle and fade-out over the clip's own `range`.
void AddAudioInstructionWithFades(AV::Envelope& volume, Base::TimeRange range, const Loudness& loudness);
void AddAudioCrossDissolveInstruction(AV::Envelope& outgoing, const Loudness& outgoingLoudness, AV::Envelope& incoming,
                                      const Loudness& incomingLoudness, Base::TimeRange range);
void AddAudioDipInstruction(AV::Envelope& outgoing, const Loudness& outgoingLoudness, AV::Envelope& incoming,
                            const Loudness& incomingLoudness, Base::TimeRange range);

} // namespace RenderModel
