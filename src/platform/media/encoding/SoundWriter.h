#pragma once

#include "platform/media/encoding/PacketChannel.h"
#include "platform/media/encoding/SoundEncoder.h"
#include "platform/media/rendering/SoundMixer.h"

#include <functional>
#include <thread>

namespace AV {

/// Mixes and encodes the sound of an export on a thread of its own, as fast as it goes, and keeps its packets in a
/// spool beside the movie until the export writes them with the pictures they play with, so that the file stays
/// interleaved. The sound is cheap beside the pictures, but not free: made only as the pictures are written, it would
/// be left to make alone once they are all encoded, while the packets of a later part are written.
/// The file and the mixer must outlive it. Its calls come from one thread, the export's.
class SoundWriter {
public:
    /// The sound from 0 up to `length` sample frames, in a stream of its own in `file`.
    SoundWriter(MovieFile& file, SoundMixer& mixer, int64_t length);
    SoundWriter(const SoundWriter&) = delete;
    SoundWriter& operator=(const SoundWriter&) = delete;

    /// Starts making the sound.
    void Start(std::stop_token stop);
    /// Writes the sound up to `time` into the file, waiting for it where it is not made yet. False once the sound has
    /// failed, or was stopped.
    bool WriteUpTo(MediaTime time);
    /// Writes the rest of the sound, with what the encoder held. False when any of it failed.
    bool Finish();

    /// The first source that could not be opened.
    std::optional<Error> GetSourceError() const;

private:
    void Run(const std::stop_token& stop);
    bool WriteBlock(std::vector<float>& block);
    bool Keep(PacketPtr packet);
    PacketPtr TakeKept();
    /// False once there is nothing more to write, or on a failure.
    bool WriteNext();

    MovieFile& _file;
    SoundMixer& _mixer;
    const int64_t _length;
    SoundEncoder _encoder;

    /// Encoded and not yet written, in a spool. Closed when the thread ends, by failure, once stopped, or at the end;
    /// complete when all of the sound went into it.
    PacketChannel _packets;

    int64_t _written = 0; ///< Sample frames that the packets written into the file reach. The export's thread only.

    std::jthread _thread; ///< Starts when the rest is ready.
    std::optional<std::stop_callback<std::function<void()>>> _passOnStop;
};

} // namespace AV
