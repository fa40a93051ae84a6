#pragma once

#include "base/Cores.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Platform {

/// Reads items 0 to count - 1 on all cores and hands them to one consumer in order. It runs only a bounded way ahead,
/// and destroying it early waits just for the reads under way.
///
/// Items that `isSlow` picks, whose reading takes far longer than their kind would say, keep to a lane of their own:
/// a worker beside those of the cores reads them, one after another and the first found first, and they are handed
/// over after all the others, each as soon as it is read, so that however many there are, they never hold the rest up,
/// even on a single core. `isSlow` runs on the workers.
template <typename Item>
class ReadAhead {
public:
    struct Handed {
        size_t index;
        Item item;
    };

    ReadAhead(size_t count, std::function<Item(size_t index)> read, std::function<bool(size_t index)> isSlow = {})
        : _read(std::move(read))
        , _isSlow(std::move(isSlow))
        , _count(count)
    {
        const auto cores = size_t(Base::UsableCores());
        while (_workers.size() < std::min(cores, count))
            _workers.emplace_back([this] { Work(); });
        if (_isSlow && count > 0)
            _workers.emplace_back([this] { WorkOnSlowLane(); });
    }

    ~ReadAhead()
    {
        const std::lock_guard lock(_mutex);
        _isStopping = true;
        _roomMade.notify_all();
        _slowFound.notify_all();
    }

    /// Waits for the next item. Call it at most `count` times.
    Handed Next()
    {
        std::unique_lock lock(_mutex);
        PassSlowItems(lock);
        size_t index = 0;
        if (_nextOrdinary < _count) {
            index = _nextOrdinary++;
            _itemRead.wait(lock, [&] { return _ready.contains(index); });
        } else {
            _itemRead.wait(lock, [this] { return !_slowRead.empty(); });
            index = _slowRead.front();
            _slowRead.pop_front();
        }
        _roomMade.notify_all();
        return {index, std::move(_ready.extract(index).mapped())};
    }

    /// Whether every item but the slow ones has been handed over, so that `Next` would wait for a slow one. Waits until
    /// that is known, which is never for a slow item to be read.
    bool AreOnlySlowLeft()
    {
        std::unique_lock lock(_mutex);
        PassSlowItems(lock);
        return _nextOrdinary == _count;
    }

private:
    enum class Kind : uint8_t { Unknown, Ordinary, Slow };

    /// Wide enough that one slow movie does not leave the other cores idle.
    static constexpr size_t kLead = 128;

    /// Whether the kind of the first item that may be handed over next is known. Once every other item has been
    /// handed over, the first of the slow ones is next.
    bool IsNextKnown() const { return _nextOrdinary == _count || _kinds[_nextOrdinary] != Kind::Unknown; }

    /// Moves `_nextOrdinary` past the slow items, as far as their kinds are known.
    void PassSlowItems(std::unique_lock<std::mutex>& lock)
    {
        _itemRead.wait(lock, [this] { return IsNextKnown(); });
        while (_nextOrdinary < _count && _kinds[_nextOrdinary] == Kind::Slow) {
            ++_nextOrdinary;
            _roomMade.notify_all();
            _itemRead.wait(lock, [this] { return IsNextKnown(); });
        }
    }

    void Work()
    {
        std::unique_lock lock(_mutex);
        while (!_isStopping && _started < _count) {
            if (_started >= _nextOrdinary + kLead) {
                _roomMade.wait(lock);
                continue;
            }
            const size_t index = _started++;
            lock.unlock();
            const bool isSlow = _isSlow && _isSlow(index);
            lock.lock();
            _kinds[index] = isSlow ? Kind::Slow : Kind::Ordinary;
            _itemRead.notify_all();
            if (isSlow) {
                _slowWaiting.insert(index);
                _slowFound.notify_one();
            } else {
                ReadInTurn(index, lock);
            }
        }
    }

    void WorkOnSlowLane()
    {
        std::unique_lock lock(_mutex);
        while (true) {
            _slowFound.wait(lock, [this] { return _isStopping || !_slowWaiting.empty(); });
            if (_isStopping)
                return;
            const size_t index = *_slowWaiting.begin();
            _slowWaiting.erase(_slowWaiting.begin());
            ReadInTurn(index, lock);
            _slowRead.push_back(index);
            _itemRead.notify_all();
        }
    }

    /// Reads the item with `lock` released, and hands it to `Next`.
    void ReadInTurn(size_t index, std::unique_lock<std::mutex>& lock)
    {
        lock.unlock();
        Item item = _read(index);
        lock.lock();
        _ready.emplace(index, std::move(item));
        _itemRead.notify_all();
    }

    const std::function<Item(size_t)> _read;
    const std::function<bool(size_t)> _isSlow;
    const size_t _count;

    std::mutex _mutex; ///< Guards everything below, but for the workers.
    std::condition_variable _itemRead;
    std::condition_variable _roomMade;
    std::condition_variable _slowFound;
    bool _isStopping = false;
    size_t _started = 0;      ///< Items that a worker has taken up, from the first.
    size_t _nextOrdinary = 0; ///< The first that may be the next handed over of those that are not slow.
    std::vector<Kind> _kinds = std::vector<Kind>(_count);
    std::set<size_t> _slowWaiting; ///< Slow items that the slow lane has yet to read.
    std::deque<size_t> _slowRead;  ///< Slow items that are read but not yet handed over, in the order read.
    std::map<size_t, Item> _ready;

    std::vector<std::jthread> _workers; ///< Last, so that they are joined before anything they use goes.
};

} // namespace Platform
