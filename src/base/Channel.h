#pragma once

#include "base/Assert.h"
#include "base/MemoryStore.h"

#include <condition_variable>
#include <cstddef>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <variant>

namespace Base {

/// Hands items from one thread to another in the order they were sent, holding at most `capacity` of them.
///
/// Either side may close it with a reason that the other side reads: the receiver goes on taking what was sent before
/// the sender's close and meets it once nothing is left; the sender meets the receiver's close at once, and what the
/// receiver had not taken is never received. A stop request ends a wait and nothing else: an item that is there is
/// still received, one that fits still sent.
///
/// One thread sends and another receives; each closes its own side. The reasons and `Waiting` may be read on any
/// thread. `Store` keeps the items, oldest first: its `bool Push(T)` may refuse one, as a store on disk does that
/// cannot write it, and its `T Pop()` gives the oldest, of which the channel knows there is one.
template <typename T, typename Reason = std::monostate, typename Store = MemoryStore<T>>
class Channel {
public:
    static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

    /// `storeArguments` make the store.
    template <typename... StoreArguments>
    explicit Channel(size_t capacity, StoreArguments&&... storeArguments)
        : _capacity(capacity)
        , _store(std::forward<StoreArguments>(storeArguments)...)
    {
        KIV_ASSERT(capacity > 0);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// Waits while the channel is full. False, and the item is dropped, once the receiver has closed it, when `stop`
    /// ended the wait, or when the store refused the item. Not after `CloseSending`.
    bool Send(T item, const std::stop_token& stop = {})
    {
        std::unique_lock lock(_mutex);
        KIV_ASSERT(!_senderReason);
        const bool hasRoom = Wait(lock, stop, [&] { return _count < _capacity || _receiverReason; });
        if (!hasRoom || _receiverReason)
            return false;
        const bool isKept = _store.Push(std::move(item));
        if (!isKept)
            return false;
        ++_count;
        _changed.notify_all();
        return true;
    }

    /// Waits while the channel is empty and the sender has not closed it. Empty once the sender has closed it and
    /// everything it sent has been taken, or when `stop` ended the wait: `SenderReason` tells the two apart. Not after
    /// `CloseReceiving`.
    std::optional<T> Receive(const std::stop_token& stop = {})
    {
        std::unique_lock lock(_mutex);
        KIV_ASSERT(!_receiverReason);
        const bool hasItem = Wait(lock, stop, [&] { return _count > 0 || _senderReason; });
        if (!hasItem || _count == 0)
            return std::nullopt;
        --_count;
        T item = _store.Pop();
        _changed.notify_all();
        return item;
    }

    /// Nothing more will be sent. The first reason holds.
    void CloseSending(Reason reason) { Close(_senderReason, std::move(reason)); }
    /// Nothing more will be received: the sender's wait ends, and what it sends is dropped. The first reason holds.
    void CloseReceiving(Reason reason) { Close(_receiverReason, std::move(reason)); }

    /// The reason that the sender closed with, once it has.
    std::optional<Reason> SenderReason() const
    {
        const std::scoped_lock lock(_mutex);
        return _senderReason;
    }
    /// The reason that the receiver closed with, once it has.
    std::optional<Reason> ReceiverReason() const
    {
        const std::scoped_lock lock(_mutex);
        return _receiverReason;
    }

    /// How many of the two sides wait now. A wait is seen only once it has let go of the channel, so whatever is done
    /// after seeing it is done during the wait.
    int Waiting() const
    {
        const std::scoped_lock lock(_mutex);
        return _waiting;
    }

private:
    template <typename Predicate>
    bool Wait(std::unique_lock<std::mutex>& lock, const std::stop_token& stop, Predicate isDone)
    {
        ++_waiting;
        const bool wasDone = _changed.wait(lock, stop, isDone);
        --_waiting;
        return wasDone;
    }

    void Close(std::optional<Reason>& side, Reason reason)
    {
        const std::scoped_lock lock(_mutex);
        if (!side)
            side = std::move(reason);
        _changed.notify_all();
    }

    const size_t _capacity;
    mutable std::mutex _mutex; ///< Guards the five below.
    std::condition_variable_any _changed;
    Store _store;
    size_t _count = 0; ///< Items in the store.
    std::optional<Reason> _senderReason;
    std::optional<Reason> _receiverReason;
    int _waiting = 0; ///< Calls inside a wait.
};

} // namespace Base
