#pragma once

#include "platform/media/Composition.h"

// What is seen and how loud it is, during a clip and during a transition.

namespace TimelineModel {
class IMedia;
}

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

void AddEmptyAudioInstruction(AV::Envelope& volume, Base::TimeRange range);
/// Fades that are longer than the range together share it in proportion.
void AddAudioInstructionWithFades(AV::Envelope& volume, Base::TimeRange range, const TimelineModel::IMedia& media);
void AddAudioCrossDissolveInstruction(AV::Envelope& outgoing, const TimelineModel::IMedia& outgoingMedia,
                                      AV::Envelope& incoming, const TimelineModel::IMedia& incomingMedia,
                                      Base::TimeRange range);
void AddAudioDipInstruction(AV::Envelope& outgoing, const TimelineModel::IMedia& outgoingMedia, AV::Envelope& incoming,
                            const TimelineModel::IMedia& incomingMedia, Base::TimeRange range);

} // namespace RenderModel
