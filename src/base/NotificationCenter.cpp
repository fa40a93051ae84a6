#include "base/NotificationCenter.h"

namespace Base {

NotificationCenter& NotificationCenter::Default()
{
    static NotificationCenter center;
    return center;
}

Subscription NotificationCenter::Subscribe(std::string name, Observer observer, const void* sender)
{
    const auto entry = std::make_shared<Entry>(Entry{std::move(name), sender, std::move(observer)});
    const std::scoped_lock lock(_mutex);
    std::erase_if(_entries, [](const auto& other) { return other.expired(); });
    _entries.push_back(entry);
    return entry;
}

void NotificationCenter::Post(std::string name, const void* sender, std::any payload)
{
    std::unique_lock lock(_mutex);
    const auto entries = _entries;
    lock.unlock();

    const Notification notification{std::move(name), sender, std::move(payload)};
    for (const auto& weak : entries) {
        const auto entry = weak.lock();
        if (entry && entry->name == notification.name && (!entry->sender || entry->sender == sender))
            entry->observer(notification);
    }
}

} // namespace Base
