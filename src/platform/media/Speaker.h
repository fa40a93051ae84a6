#pragma once

#include <functional>
#include <memory>
#include <span>

namespace AV {

/// Where a player's sound goes, and with that its clock: time passes as the speaker asks for samples.
/// Used by one thread at a time.
class Speaker {
public:
    /// Fills the buffer with interleaved stereo at 48 kHz. Called on the speaker's own thread.
    using Pull = std::function<void(std::span<float> samples)>;

    /// The default sound device, or silence paced by the system clock while there is none.
    static std::unique_ptr<Speaker> CreateDefault();

    virtual ~Speaker() = default;

    virtual void Start(Pull pull) = 0;
    /// `pull` is not called after this returns.
    virtual void Stop() = 0;
};

} // namespace AV
