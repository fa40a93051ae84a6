#pragma once

#include "platform/media/PlayerItem.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <optional>
#include <thread>

namespace AV {

/// Keeps an item's pictures ready from the wanted frame on, so that playing starts, and a step forward
/// shows, at once. When it falls behind it skips to the wanted frame. Call from one thread; rendering
/// happens on another.
class PictureFeed {
public:
    struct Picture {
        int64_t frame = 0;
        std::shared_ptr<const Bitmap> bitmap;
        /// A key frame, or what a replaced seek came up with: worth showing until the right picture is ready.
        bool isInterim = false;
    };

    /// `onReady` is called on the rendering thread after each new picture.
    explicit PictureFeed(std::function<void()> onReady);
    ~PictureFeed();

    /// An item that is loaded, or none. Nothing is rendered before the next `Seek`.
    void SetItem(std::shared_ptr<PlayerItem> item);
    void Seek(int64_t frame, bool startsWithKeyFrame);
    /// Playing has reached `frame`.
    void Advance(int64_t frame);

    /// The best picture there is for the wanted frame.
    std::optional<Picture> Latest() const;
    /// Whether enough pictures are in hand to start playing without a stutter.
    bool IsPrimed() const;

private:
    struct Job {
        std::shared_ptr<PlayerItem> item;
        std::stop_token stop;
        std::optional<int64_t> frame;
        bool isKeyFrameEnough = false;
        bool isAwaited = false;
        uint64_t seekCount = 0;
    };

    std::optional<int64_t> NextFrame() const;
    void DropPassedPictures();
    /// None when the feed stops, or when it has waited for the idle time if `untilIdle`.
    std::optional<Job> WaitForJob(const std::stop_token& currentItem, const std::stop_token& stop, bool untilIdle);
    bool Deliver(const Job& job, std::shared_ptr<const Bitmap> bitmap);
    void Run(const std::stop_token& stop);

    const std::function<void()> _onReady;

    mutable std::mutex _mutex; ///< Guards all that follows; never held while rendering.
    std::condition_variable_any _changed;
    std::shared_ptr<PlayerItem> _item;
    std::stop_source _itemStop; ///< Ends the work on an item that has been replaced.
    int64_t _frameCount = 0;
    std::optional<int64_t> _wanted;
    bool _wantsKeyFrame = false;
    uint64_t _seekCount = 0;
    std::deque<Picture> _ready;
    std::optional<Picture> _interim;

    std::jthread _thread;
};

} // namespace AV
