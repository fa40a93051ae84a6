#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Base {

struct Notification {
    std::string name;
    const void* sender = nullptr; ///< For comparing only: it may be gone by now.
    std::any payload;
};

/// Observes for as long as it is held. Keep it as a member of the observer; reset it to stop early.
using Subscription = std::shared_ptr<void>;

/// Tells observers of named events, at once, on the posting thread and in the order in which they subscribed.
/// An observer that leaves during a post is not called any more; one that joins hears the next.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    /// With a `sender`, hears only that one.
    [[nodiscard]] Subscription Subscribe(std::string name, Observer observer, const void* sender = nullptr);
    void Post(std::string name, const void* sender = nullptr, std::any payload = {});

private:
    struct Entry {
        std::string name;
        const void* sender;
        Observer observer;
    };

    std::mutex _mutex; ///< Guards the list; not held while observers run.
    std::vector<std::weak_ptr<Entry>> _entries;
};

} // namespace Base
