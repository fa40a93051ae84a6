#pragma once

#include "platform/media/PlayerItem.h"
#include "platform/media/Speaker.h"

#include <mutex>
#include <vector>

namespace Support {

/// A speaker that takes sound when the test says so.
class HandSpeaker : public AV::Speaker {
public:
    void Start(Pull pull) override;
    void Stop() override;

    /// Pulls a block of 1600 sample frames, interleaved, on the caller's thread. Silence while stopped.
    std::vector<float> Take();

private:
    std::mutex _mutex; ///< Guards `_pull`.
    Pull _pull;
};

/// The left channel of the item's first `seconds`, as a player's sound feed hands it to the speaker.
std::vector<float> ListenTo(std::shared_ptr<AV::PlayerItem> item, double seconds);

} // namespace Support
