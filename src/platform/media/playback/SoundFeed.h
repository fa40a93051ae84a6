#pragma once

#include "platform/media/PlayerItem.h"
#include "platform/media/Speaker.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace AV {

/// Mixes an item's sound ahead of the speaker, and is the player's clock: time is how much the speaker
/// has taken. When the mix is late the clock waits for it. Call from one thread; mixing, and starting and
/// stopping the speaker, happen on another.
class SoundFeed {
public:
    /// `onTick` is called on the speaker's thread whenever time has moved.
    SoundFeed(std::unique_ptr<Speaker> speaker, std::function<void()> onTick);

    /// Stops the clock at `time` of an item that is loaded, or of none.
    void MoveTo(std::shared_ptr<PlayerItem> item, MediaTime time);
    void SetRunning(bool isRunning);

    /// It runs on past the item's end, in silence.
    MediaTime Time() const;
    int64_t Underruns() const;

private:
    void Run(const std::stop_token& stop);
    bool WantsMore() const;
    void Pull(std::span<float> samples);

    const std::unique_ptr<Speaker> _speaker;
    const std::function<void()> _onTick;

    mutable std::mutex _mutex; ///< Guards all that follows; never held while mixing.
    std::condition_variable_any _changed;
    std::shared_ptr<PlayerItem> _item;
    uint64_t _generation = 0; ///< Counts the moves, so that a block mixed for an earlier place is dropped.
    bool _isRunning = false;
    bool _isFlowing = false; ///< The speaker has been served since the last move.
    std::deque<float> _mixed;
    int64_t _mixedStart = 0; ///< In sample frames, like `_heard`.
    int64_t _heard = 0;
    int64_t _underruns = 0;

    std::jthread _thread;
};

} // namespace AV
