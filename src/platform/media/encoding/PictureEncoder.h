#pragma once

#include "platform/media/Types.h"
#include "platform/media/encoding/MovieFile.h"
#include "platform/media/pictures/YuvPicture.h"

namespace AV {

/// The H.264 track of a movie file, or a stretch of it, which also notes its failures.
class PictureEncoder {
public:
    enum class Purpose {
        Editing,   ///< To be decoded and encoded once more: finer, and quick to seek in.
        Rendering, ///< As for editing, and quick to write and to read: it is written while the user waits.
        Delivery,  ///< To be watched.
    };

    /// What the encoder is told for each purpose, by FFmpeg's names.
    static constexpr Options::Entry kEditingSettings[] = {
        {"preset", "veryfast"}, {"crf", "15"}, {"g", "15"}, {"bf", "0"}};
    /// A rendered title or montage is read again by every export. x264's quickest preset at CRF 16 keeps closer to the
    /// pictures it was given than the editing settings, for some 40% of their work to write and 60% to read, in 1.6 to
    /// 2 times their bytes on camera pictures.
    static constexpr Options::Entry kRenderingSettings[] = {
        {"preset", "ultrafast"}, {"crf", "16"}, {"g", "15"}, {"bf", "0"}};
    static constexpr Options::Entry kDeliverySettings[] = {{"preset", "veryfast"}, {"crf", "20"}};

    /// Writes into a stream of its own in `file`.
    PictureEncoder(MovieFile& file, PixelSize size, MediaTime frameDuration, Purpose purpose);
    /// Hands the packets to `sink` instead, for a stream that is added apart from the encoder (see `Codec`), and
    /// works with `threads` (0 for as many as suit the machine).
    PictureEncoder(MovieFile& file, PixelSize size, MediaTime frameDuration, Purpose purpose,
                   MovieFile::PacketSink sink, int threads);
    PictureEncoder(const PictureEncoder&) = delete;
    PictureEncoder& operator=(const PictureEncoder&) = delete;

    /// The opened encoder, whose time base the packets are in and whose headers a stream of them needs.
    const AVCodecContext& Codec() const { return *_codec; }
    /// Whether the packets of both can follow each other in one stream: they need the same headers.
    bool IsLike(const PictureEncoder& other) const;

    bool Append(const YuvPicture& picture, MediaTime time);
    bool Finish();

private:
    MovieFile& _file;
    const CodecPtr _codec;
    const int64_t _frameDuration;
    int _stream = -1; ///< The stream of its own, if any.
    MovieFile::PacketSink _sink;
    int64_t _lastTime = AV_NOPTS_VALUE;
};

} // namespace AV
