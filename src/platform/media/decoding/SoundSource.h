#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/decoding/FrameGrid.h"
#include "platform/media/decoding/Resampler.h"
#include "platform/media/decoding/StreamDecoder.h"

#include <span>

namespace AV {

/// The sound of a file at any position, as interleaved floats. Wherever the file has none (before its
/// start, after its end, in a gap or a damaged stretch) it is silent. Positions count sample frames from
/// the file's origin. One thread at a time.
class SoundSource {
public:
    /// Null when the file has no sound to read. Without a `format` it delivers the track's own.
    static std::unique_ptr<SoundSource> Open(const std::string& url, std::optional<SoundFormat> format, Error* error);

    /// How many sample frames a read may reach back into the one before without a seek.
    static constexpr int64_t kOverlap = 2;

    SoundFormat Format() const { return _format; }

    /// Fills `samples`. Reads that follow each other join without a seam.
    void Read(int64_t position, std::span<float> samples);
    /// Whether a read met the end of the sound well before the end that the file gives its track, as where the file
    /// is cut off or the rest of it cannot be read. Reads from there on are silent.
    bool HasStoppedEarly() const { return _hasStoppedEarly; }

private:
    SoundSource(std::unique_ptr<StreamDecoder> decoder, double origin, SoundFormat format);

    /// Where the file says that the track ends, in sample frames; none when it does not say.
    std::optional<int64_t> TrackEnd() const;

    int64_t BufferEnd() const { return _bufferStart + int64_t(_buffer.size()) / _format.channels; }
    void Seek(int64_t position);
    bool Refill();

    const std::unique_ptr<StreamDecoder> _decoder;
    const double _origin;
    const SoundFormat _format;
    std::optional<FrameGrid> _grid;
    Resampler _resampler;

    std::vector<float> _buffer;
    int64_t _bufferStart = 0;
    std::optional<int64_t> _readUpTo; ///< Where the last read ended.
    FramePtr _firstAfterSeek;
    /// Where the stream's sound begins, when its first frame holds priming ahead of it that is not to be heard.
    int64_t _soundStart = INT64_MIN;
    bool _isAligned = false; ///< The next frame is expected at the end of the buffer.
    bool _isAtEnd = false;
    bool _hasStoppedEarly = false;
};

} // namespace AV
