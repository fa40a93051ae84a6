#pragma once

#include "base/PropertyList.h"

#include <mutex>

namespace Base {

/// The user's settings: one property list, written through on every change. Any thread.
/// A file that is damaged or cannot be written costs one log line; the program goes on with what it has. A file that
/// stays in place unread (see `PropertyList::LoadSettings`) is never written over: changes then last until the program
/// ends. A link at the path stays: the file that it leads to is read and written.
class UserDefaults {
public:
    /// The settings of the open container.
    static UserDefaults& Standard();

    explicit UserDefaults(std::string path);

    /// Values for keys that the user has not set. They are never written.
    void Register(const PropertyList::Dictionary& defaults);

    /// Null when the key is neither set nor registered.
    PropertyList Get(std::string_view key) const;
    void Set(const std::string& key, PropertyList value);
    void Remove(const std::string& key) { Set(key, {}); }

private:
    const std::string _path;
    mutable std::mutex _mutex; ///< Guards the members below, and the file.
    PropertyList _registered;
    PropertyList _stored;
    /// The file at the path is the user's, unread; nothing is written there while the program runs.
    bool _isFileUnread = false;
    bool _writeFailed = false;
};

} // namespace Base
