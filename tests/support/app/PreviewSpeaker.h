#pragma once

#include "app/globals/PageFactory.h"
#include "support/media/HandSpeaker.h"
#include "support/ui/Driver.h"

namespace Support {

/// Puts the test in the place of the speaker of the first player that the application makes, the preview's, and so of
/// its clock: playing moves on by one frame for each block of sound that is taken. Later players keep the default
/// speaker. Copies share the one speaker.
class PreviewSpeaker {
public:
    /// For `Launch::rewire`, before the application starts.
    std::function<void(PageFactory&)> rewire() const;

    /// Takes a block of sound, one frame of it, and lets the player and those that follow it catch up on the main
    /// queue. The left channel of what was taken; silence while the clock waits for the sound to flow.
    std::vector<float> take() const;

    /// Takes blocks of sound without letting the players follow, as while the main thread stalls and the sound plays
    /// on, until a block holds sound from its first sample to its last; then lets them catch up. False after
    /// `seconds`.
    [[nodiscard]] bool stallUntilSound(double seconds = 120) const;

    /// Plays on, a frame at a time, until the condition holds; false after `seconds` of real time, which the driver
    /// lets run meanwhile.
    [[nodiscard]] bool playUntil(Driver& driver, const std::function<bool()>& condition, double seconds = 120) const;

private:
    /// The left channel of a block, taken on this thread alone.
    std::vector<float> takeWithoutFollowing() const;

    struct Held {
        HandSpeaker* speaker = nullptr;
        bool isMade = false;
    };

    std::shared_ptr<Held> _held = std::make_shared<Held>();
};

} // namespace Support
