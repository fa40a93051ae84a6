#pragma once

#include "platform/media/decoding/StreamDecoder.h"

#include <optional>

namespace AV {

/// Where a read from the first frame of a stream of sound puts each later frame: one after another from the end of
/// the first, which the codec's delay may shorten. A read that starts after a seek goes by the timestamp of its first
/// frame instead, and Matroska and WebM round theirs to a millisecond: the frame may lie up to that far off the
/// samples that a read from before it gives, a click where the two reads meet. The grid puts such a frame back where
/// those samples have it. One thread at a time.
class FrameGrid {
public:
    /// Reads the stream's first frames, so it comes before any seek. Nothing where they cannot be decoded.
    static std::optional<FrameGrid> Of(StreamDecoder& decoder, double origin);

    /// Where a frame whose timestamp says `time` begins: where the frames before it end, where the timestamp agrees
    /// with that within the container's rounding; else at `time`. In seconds from the origin.
    double Place(const AVFrame& frame, double time) const;
    /// Takes in the size of a decoded frame, for a codec of frames of several sizes, which are all multiples of the
    /// least of them.
    void Learn(const AVFrame& frame, double time);

private:
    FrameGrid(double start, int sampleRate, int statedFrameSize, double rounding);

    double _start;   ///< The end of the stream's first frame, in seconds from the origin.
    int _sampleRate; ///< Of the decoded sound.
    /// In samples: every frame but the first holds a whole number of them. Nought until a frame is learned.
    int _unit;
    bool _isStated;   ///< Whether the codec gives its frames one size, as the unit.
    double _rounding; ///< One tick of the stream's timestamps, in seconds.
};

} // namespace AV
