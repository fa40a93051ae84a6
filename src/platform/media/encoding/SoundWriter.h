#pragma once

#include "platform/media/encoding/SoundEncoder.h"
#include "platform/media/rendering/SoundMixer.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace AV {

/// Mixes and encodes the sound of an export on a thread of its own, so that the thread which feeds the picture
/// encoder never stops for it. It keeps at most `kLead` ahead of the pictures, so that the file stays interleaved.
/// The encoder and the mixer must outlive it. Its calls come from one thread, the export's.
class SoundWriter {
public:
    static constexpr MediaTime kLead{1, 1};

    /// Starts on the sound from 0 up to `length` sample frames, once the file has begun.
    SoundWriter(SoundEncoder& encoder, SoundMixer& mixer, int64_t length, std::stop_token stop);

    /// Lets the sound go on to `kLead` past `time`. False once the sound has failed.
    bool AllowUpTo(MediaTime time);
    /// Waits until the sound up to `time` is written. False once it has failed, or was stopped.
    bool WaitUntil(MediaTime time);
    /// Writes the rest of the sound and what the encoder still holds. False when any of it failed.
    bool Finish();

    /// The first source that could not be opened.
    std::optional<Error> GetSourceError() const;

private:
    void Run(const std::stop_token& stop);
    bool Allow(int64_t position);
    bool WaitFor(int64_t position);
    bool WriteBlock(std::vector<float>& block);

    SoundEncoder& _encoder;
    SoundMixer& _mixer;
    const int64_t _length;

    mutable std::mutex _mutex; ///< Guards the four below.
    std::condition_variable_any _changed;
    int64_t _allowed = 0; ///< Sample frames that may be written.
    int64_t _written = 0; ///< Sample frames that have been.
    bool _isDone = false; ///< The thread has ended, by failure or at the end.
    bool _hasFailed = false;

    std::jthread _thread; ///< Starts when the rest is ready.
    const std::stop_callback<std::function<void()>> _passOnStop;
};

} // namespace AV
