#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/encoding/MovieFile.h"

#include <span>

namespace AV {

/// The AAC track of a movie file, which also notes its failures.
class SoundEncoder {
public:
    /// Sample frames in each block but the last, which may be shorter.
    static constexpr int kBlockLength = 1024;
    /// What the encoder is told, by FFmpeg's names. The fast coder makes a steady tone swell and sink by some 4 dB;
    /// the thorough one keeps it within a quarter dB. At this rate the tricks for low rates only do harm.
    static constexpr Options::Entry kSettings[] = {
        {"b", "192k"}, {"aac_coder", "twoloop"}, {"aac_pns", "0"}, {"aac_is", "0"}};

    /// Writes into a stream of its own in `file`.
    SoundEncoder(MovieFile& file, SoundFormat format);
    /// Hands the packets to `sink` instead, in the time base of `Codec`, to be written into its stream later.
    SoundEncoder(MovieFile& file, SoundFormat format, MovieFile::PacketSink sink);
    SoundEncoder(const SoundEncoder&) = delete;
    SoundEncoder& operator=(const SoundEncoder&) = delete;

    const AVCodecContext& Codec() const { return *_codec; }
    int Stream() const { return _stream; }

    bool Append(std::span<const float> interleavedBlock);
    bool Finish();

    /// Sample frames appended so far.
    int64_t Position() const { return _position; }

private:
    MovieFile& _file;
    const CodecPtr _codec;
    int _stream;
    MovieFile::PacketSink _sink;
    int64_t _position = 0;
};

} // namespace AV
