#pragma once

#include "base/Lifetime.h"
#include "base/Queue.h"
#include "platform/media/Bitmap.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/Speaker.h"
#include "platform/media/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace AV {

class PictureFeed;
class SoundFeed;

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
/// observers run on the main queue, each as a task of its own, and never after the player is gone.
class Player {
public:
    using ObserverId = int;

    explicit Player(std::unique_ptr<Speaker> speaker = Speaker::CreateDefault());
    ~Player();

    /// Gets each new picture to show, with the time in the item at which it begins; null when the item has none,
    /// with the current time. A picture that is late may come after the time has moved past it.
    using PictureHandler = std::function<void(std::shared_ptr<const Bitmap>, MediaTime)>;
    void SetPictureHandler(PictureHandler handler);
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
    using SeekHandler = std::function<void(bool finished)>;

    struct Observer {
        MediaTime interval;
        std::function<void(MediaTime)> call;
    };

    struct PendingSeek {
        SeekTolerance tolerance = SeekTolerance::Exact;
        SeekHandler done;
        bool hasBegun = false;
    };

    void TakeItem(std::shared_ptr<PlayerItem> item);
    void ReplaceSeek(PendingSeek seek);
    void BeginSeek();
    void Update();
    void FollowClock();
    void ShowLatestPicture();
    void Show(std::shared_ptr<const Bitmap> bitmap, MediaTime time);
    void NotifyObservers(std::optional<MediaTime> playedFrom = {});
    void Post(std::function<void()> task);
    std::function<void()> UpdateRequest();

    PictureHandler _pictureHandler;
    std::function<void()> _itemHandler;
    std::map<ObserverId, Observer> _observers;
    ObserverId _lastObserverId = 0;

    std::shared_ptr<PlayerItem> _item;
    bool _isLoading = false;
    bool _isPlaying = false;
    MediaTime _time;
    std::optional<PendingSeek> _seek; ///< The clock stands still while there is one.
    std::shared_ptr<const Bitmap> _shownBitmap;
    std::optional<int64_t> _shownFrame; ///< None from a seek until its picture is on show.
    PlaybackStatistics _statistics;

    Base::Lifetime _lifetime;
    Base::Lifetime _loading; ///< Of the latest `ReplaceItem`.
    const std::unique_ptr<PictureFeed> _pictures;
    const std::unique_ptr<SoundFeed> _sound;
    Base::SerialQueue _loader{"player.loader"};
};

} // namespace AV
