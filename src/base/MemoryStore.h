#pragma once

#include <deque>
#include <utility>

namespace Base {

/// Items kept in memory, oldest first: what a `Channel` holds its items in unless it is given another store.
template <typename T>
class MemoryStore {
public:
    bool Push(T item)
    {
        _items.push_back(std::move(item));
        return true;
    }

    /// The oldest item, of which there must be one.
    T Pop()
    {
        T item = std::move(_items.front());
        _items.pop_front();
        return item;
    }

private:
    std::deque<T> _items;
};

} // namespace Base
