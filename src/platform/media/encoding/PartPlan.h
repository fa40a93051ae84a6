#pragma once

#include "platform/media/Composition.h"

#include <vector>

namespace AV {

/// A stretch of a film's frames, from `first` up to `end`.
struct FrameRun {
    int64_t first = 0;
    int64_t end = 0;

    int64_t Count() const { return end - first; }
    bool operator==(const FrameRun&) const = default;
};

/// How many parts a machine of `cores` encodes the picture of an export in at once. One encoder with the export's
/// settings keeps no more than about six cores busy, its threads waiting on each other, so on six or more a second one
/// working on a later part fills the rest; on fewer, one encoder keeps them busy enough that a second one only adds its
/// own work.
int PartsFor(int cores);

/// Where the picture of an export is cut into at most `parts` (1 or 2) that are encoded at once, each by an encoder of
/// its own. The parts are cut so that they take about equal time rather than equal frames: a frame that mixes two
/// pictures, or shows a large one, costs more to make than one that shows a small one, and a part that starts away
/// from a key frame first decodes its way there. A film too short to gain from it has one part.
std::vector<FrameRun> PlanParts(const Composition& composition, PixelSize size, int parts);

/// Threads for the encoder of each of `parts` on a machine of `cores`, 0 meaning the encoder's own choice. Each thread
/// holds pictures of its own, some 12 MiB for a film of 1280 × 720. One encoder alone takes three for each two cores,
/// to cover the waits of its threads for each other. Encoders that work at once share the two thirds of the cores that
/// encoding takes beside decoding and composing: each takes a thread for each core of its share, and one more for
/// those waits. More than that make the export no faster (four each on eight cores against three), only larger.
int EncoderThreads(int parts, int cores);

} // namespace AV
