#include "base/UserDefaults.h"

#include "base/Container.h"
#include "base/Log.h"
#include "base/Paths.h"

#include <cerrno>
#include <cstring>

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
    , _stored(PropertyList::LoadSettings(_path))
{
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

    const bool written = _stored.Save(_path);
    if (!written && !_writeFailed)
        PI_LOG(AREA_PI, LOG_ERROR, "The settings cannot be written to %s: %s", _path.c_str(), std::strerror(errno));
    _writeFailed = !written;
}

} // namespace Base
