#include "base/UserDefaults.h"

#include "base/Container.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/UnfinishedFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Base {

UserDefaults& UserDefaults::Standard()
{
    static std::mutex mutex;
    static std::map<std::string, UserDefaults> byPath;

    const std::string path = JoinPath(Container::Preferences(), "Kiv.plist");
    const std::scoped_lock lock(mutex);
    return byPath.try_emplace(path, path).first->second;
}

UserDefaults::UserDefaults(std::string path)
    : _path(std::move(path))
{
    // Through a link the file is written in a folder of the user's, which the sweep of the container at the start does
    // not reach, and which another run of the program may be writing into.
    std::error_code error;
    if (std::filesystem::is_symlink(_path, error)) {
        const std::filesystem::path file = std::filesystem::canonical(_path, error);
        if (!error)
            RemoveUnfinishedFilesOfEndedRuns(file.parent_path());
    }

    std::optional<PropertyList> stored = PropertyList::LoadSettings(_path);
    _isFileUnread = !stored;
    _stored = std::move(stored).value_or(PropertyList::Dictionary());
    if (_isFileUnread)
        PI_LOG(AREA_PI, LOG_ERROR, "Changes to the settings are not saved until the next start: %s stays as it is",
               _path.c_str());
}

void UserDefaults::Register(const PropertyList::Dictionary& defaults)
{
    const std::scoped_lock lock(_mutex);
    for (const auto& [key, value] : defaults)
        _registered.Set(key, value);
}

PropertyList UserDefaults::Get(std::string_view key) const
{
    const std::scoped_lock lock(_mutex);
    return _stored[key].IsNull() ? _registered[key] : _stored[key];
}

void UserDefaults::Set(const std::string& key, PropertyList value)
{
    const std::scoped_lock lock(_mutex);
    if (_stored[key] == value && !_writeFailed)
        return;
    _stored.Set(key, std::move(value));
    // Written over, the user's file would be lost for the defaults.
    if (_isFileUnread)
        return;

    const bool written = _stored.Save(_path);
    if (!written && !_writeFailed)
        PI_LOG(AREA_PI, LOG_ERROR, "The settings cannot be written to %s: %s", _path.c_str(), std::strerror(errno));
    _writeFailed = !written;
}

} // namespace Base
