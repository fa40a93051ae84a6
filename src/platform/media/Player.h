#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/Speaker.h"
#include "platform/media/Types.h"

#include <functional>
#include <memory>

namespace AV {

enum class SeekTolerance {
    Exact,
    /// Shows the nearest earlier key frame at once, and the exact picture unless another seek comes first.
    Tolerant,
};

/// What a player has done since it was made.
struct PlaybackStatistics {
    int64_t picturesShown = 0;
    int64_t picturesDropped = 0;
    int64_t soundUnderruns = 0;
};

/// Plays a composition against the sound device's clock. Late pictures are dropped, sound never is.
/// It pauses at the end of the item. Main thread only; decoding runs on threads of its own. Handlers and
/// observers run on the main queue, never inside a call to the player and never after it is gone.
class Player {
public:
    using ObserverId = int;

    explicit Player(std::unique_ptr<Speaker> speaker = Speaker::CreateDefault());
    ~Player();

    /// Gets each new picture to show; null when the item has none.
    void SetPictureHandler(std::function<void(std::shared_ptr<const Bitmap>)> handler);
    /// Is told when the item of the latest `ReplaceItem` has become current, also when that is none.
    void SetItemHandler(std::function<void()> handler);
    /// `observer` is called whenever playing passes a multiple of `interval`, and after each seek, start
    /// and stop, the one at the end included.
    ObserverId AddPeriodicObserver(MediaTime interval, std::function<void(MediaTime)> observer);
    void RemoveObserver(ObserverId id);

    /// Goes on with `item` (which may be null) from time 0, playing or paused as before. The old picture
    /// stays until the new one is ready. Seeks made from now on are for the new item.
    void ReplaceItem(std::shared_ptr<PlayerItem> item);
    /// Null from `ReplaceItem` until the item handler is told.
    std::shared_ptr<PlayerItem> CurrentItem() const;

    void Play();
    void Pause();
    bool IsPlaying() const;

    /// `CurrentTime` is `time`, kept within the item, from now on. Answers on the main queue once the
    /// picture for `time` is ready. A newer seek replaces this one, which then answers false.
    void Seek(MediaTime time, SeekTolerance tolerance = SeekTolerance::Exact,
              std::function<void(bool finished)> done = {});
    MediaTime CurrentTime() const;

    PlaybackStatistics Statistics() const;

private:
    class Transport;
    std::shared_ptr<Transport> _transport;
};

} // namespace AV
