#pragma once

#include "platform/media/decoding/StreamDecoder.h"

#include <optional>

namespace AV {

/// Where a read from the first frame of a stream of sound puts each later frame: one after another from the end of
/// the first, which the codec's delay may shorten, for as long as the timestamps agree with that within `kMaxDrift`.
/// A read that starts after a seek goes by the timestamp of its first frame instead. Matroska and WebM round theirs to
/// a millisecond, and a phone stamps its sound by its clock, a few samples more or less than the frames hold: the
/// frame may lie that far off the samples that a read from before it gives, a click where the two reads meet. The
/// grid puts such a frame back where those samples have it. One thread at a time.
class FrameGrid {
public:
    /// Timestamps jitter, so sound runs on unbroken until they disagree with it by this many seconds.
    static constexpr double kMaxDrift = 0.02;

    /// Reads the stream's first frames, so it comes before any seek. Nothing where they cannot be decoded.
    static std::optional<FrameGrid> Of(StreamDecoder& decoder, double origin);

    /// Where a frame whose timestamp says `time` begins: where the frames before it end, where the timestamp agrees
    /// with that within the container's rounding, or within `kMaxDrift` in a file whose tables list every frame; else
    /// at `time`. In seconds from the origin.
    double Place(const AVFrame& frame, double time) const;
    /// Takes in the size of a decoded frame, for a codec of frames of several sizes, which are all multiples of the
    /// least of them.
    void Learn(const AVFrame& frame, double time);

private:
    FrameGrid(double start, int sampleRate, int statedFrameSize, double rounding);
    void Follow(const std::vector<int64_t>& timestamps, double origin);

    double _start;   ///< The end of the stream's first frame, in seconds from the origin.
    int _sampleRate; ///< Of the decoded sound.
    /// In samples: every frame but the first holds a whole number of them. Nought until a frame is learned.
    int _unit;
    bool _isStated;   ///< Whether the codec gives its frames one size, as the unit.
    double _rounding; ///< One tick of the stream's timestamps, in seconds.
    /// Of a file whose tables list every frame: from each `pts` on, by how many seconds the read from the first frame
    /// puts the frames after their timestamps. In order, and only where that changes.
    std::vector<std::pair<int64_t, double>> _shifts;
};

} // namespace AV
