#pragma once

#include "platform/media/Types.h"
#include "platform/media/encoding/MovieFile.h"
#include "platform/media/pictures/YuvPicture.h"

namespace AV {

/// The H.264 track of a movie file, which also notes its failures.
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
    /// 2 times their bytes on camera pictures. Its frames are drawn several times slower than it encodes them, and
    /// each thread of its own holds some 8 MiB of pictures at 1280 x 720, so two threads keep up.
    static constexpr Options::Entry kRenderingSettings[] = {
        {"preset", "ultrafast"}, {"crf", "16"}, {"g", "15"}, {"bf", "0"}, {"threads", "2"}};
    static constexpr Options::Entry kDeliverySettings[] = {{"preset", "veryfast"}, {"crf", "20"}};

    PictureEncoder(MovieFile& file, PixelSize size, MediaTime frameDuration, Purpose purpose);

    bool Append(const YuvPicture& picture, MediaTime time);
    bool Finish();

private:
    MovieFile& _file;
    const CodecPtr _codec;
    const int64_t _frameDuration;
    int _stream;
    int64_t _lastTime = AV_NOPTS_VALUE;
};

} // namespace AV
