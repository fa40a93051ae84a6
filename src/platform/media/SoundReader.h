#pragma once

#include "platform/media/Error.h"
#include "platform/media/MediaInfo.h"
#include "platform/media/Types.h"

#include <memory>
#include <span>
#include <string>

namespace AV {

class SoundSource;

/// Reads the sound of a file as interleaved 16-bit samples. Gaps and damage read as silence, so a
/// reader always delivers its whole range. One thread at a time.
class SoundReader {
public:
    /// `range` is cut off at the end of the file. Null when there is no sound to read.
    static std::unique_ptr<SoundReader> Open(const std::string& url, TimeRange range, Error* error = nullptr);
    /// A reader of the whole file.
    static std::unique_ptr<SoundReader> Open(const std::string& url, Error* error = nullptr);
    ~SoundReader();

    SoundFormat Format() const;

    /// The next samples, valid until the next call; empty at the end.
    std::span<const int16_t> Next();
    /// Whether the file's sound stopped before the range did, so that the rest of it was delivered as silence.
    bool HasStoppedEarly() const;

private:
    SoundReader(std::unique_ptr<SoundSource> source, int64_t position, int64_t end);

    std::unique_ptr<SoundSource> _source;
    int64_t _position;
    int64_t _end;
    std::vector<int16_t> _samples;
};

} // namespace AV
