#pragma once

#include "base/Cores.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

/// Reads items 0 to count - 1 on all cores and hands them to one consumer in order. It runs only a bounded way ahead,
/// and destroying it early waits just for the reads under way.
template <typename Item>
class ReadAhead {
public:
    ReadAhead(size_t count, std::function<Item(size_t index)> read)
        : _read(std::move(read))
        , _count(count)
    {
        const auto cores = size_t(Base::UsableCores());
        while (_workers.size() < std::min(cores, count))
            _workers.emplace_back([this] { Work(); });
    }

    ~ReadAhead()
    {
        const std::lock_guard lock(_mutex);
        _count = 0;
        _roomMade.notify_all();
    }

    /// Waits for the next item. Call it at most `count` times.
    Item Next()
    {
        std::unique_lock lock(_mutex);
        _itemRead.wait(lock, [this] { return _ready.contains(_delivered); });
        _roomMade.notify_one();
        return std::move(_ready.extract(_delivered++).mapped());
    }

private:
    /// Wide enough that one slow movie does not leave the other cores idle.
    static constexpr size_t kLead = 128;

    void Work()
    {
        std::unique_lock lock(_mutex);
        while (_started < _count) {
            if (_started >= _delivered + kLead) {
                _roomMade.wait(lock);
                continue;
            }
            const size_t index = _started++;
            lock.unlock();
            Item item = _read(index);
            lock.lock();
            _ready.emplace(index, std::move(item));
            if (index == _delivered)
                _itemRead.notify_one();
        }
    }

    const std::function<Item(size_t)> _read;

    std::mutex _mutex; ///< Guards the counters and `_ready`.
    std::condition_variable _itemRead;
    std::condition_variable _roomMade;
    size_t _count;
    size_t _started = 0;
    size_t _delivered = 0;
    std::map<size_t, Item> _ready;

    std::vector<std::jthread> _workers; ///< Last, so that they are joined before anything they use goes.
};

} // namespace Platform
