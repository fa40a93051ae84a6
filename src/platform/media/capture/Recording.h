#pragma once

#include "platform/media/encoding/MovieFile.h"
#include "platform/media/encoding/PictureEncoder.h"
#include "platform/media/encoding/SoundEncoder.h"

#include <optional>
#include <vector>

namespace AV {

/// One movie being shot. Its file appears only in `Finish`. One thread at a time.
class Recording {
public:
    /// `start` is the time of the first picture, on the camera's clock.
    Recording(const std::string& path, PixelSize size, MediaTime start, std::optional<SoundFormat> soundFormat);

    /// Adds a picture and the sound that was heard since the one before.
    bool Append(const YuvPicture& picture, MediaTime time, std::span<const float> sound);
    bool Finish();

    double Seconds() const { return _length.Seconds(); }
    Error GetError() const { return _file.GetError(); }

private:
    const MediaTime _start;
    MediaTime _length;
    MovieFile _file;
    PictureEncoder _pictures;
    std::optional<SoundEncoder> _sound;
    size_t _blockSize = 0;
    std::vector<float> _waitingSound; ///< Less than a block.
};

} // namespace AV
