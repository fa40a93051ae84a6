#include "platform/library/MediaFolders.h"

#include "base/Paths.h"
#include "base/Text.h"
#include "platform/media/Resolver.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace Platform {

namespace {

constexpr std::string_view kURLPrefix = "library://";

std::mutex g_mutex; ///< Guards `g_installed`.
MediaFolders g_installed;

std::string UserFolder(QStandardPaths::StandardLocation location, const char* usualName)
{
    // A folder that the user has switched off is set to the home folder, which is no photo library.
    const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
    return QFile::encodeName(path == QDir::homePath() ? QDir::home().filePath(usualName) : path).toStdString();
}

/// Refuses ".." along with every other hidden name.
bool LiesInside(std::string_view path, const MediaFolder& folder)
{
    return path.starts_with(folder.path + '/') && path.find("/.", folder.path.size()) == path.npos;
}

} // namespace

MediaFolders::MediaFolders(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::error_code error;
        const std::filesystem::path folder = (std::filesystem::absolute(path, error) / "").lexically_normal();
        if (!error)
            _roots.push_back({folder.parent_path().string()});
    }
}

MediaFolders MediaFolders::OfUser()
{
    MediaFolders folders;
    folders._roots = {{UserFolder(QStandardPaths::PicturesLocation, "Pictures")},
                      {UserFolder(QStandardPaths::MoviesLocation, "Videos")},
                      {UserFolder(QStandardPaths::MusicLocation, "Music"), true}};
    return folders;
}

std::string MediaFolders::CameraRoll() const
{
    return _roots.empty() ? std::string() : Base::JoinPath(_roots.front().path, kCameraRollName);
}

std::optional<std::string> MediaFolders::PathForURL(std::string_view url) const
{
    if (!IsLibraryURL(url))
        return std::nullopt;

    const std::string path = Base::PercentUnescape(url.substr(kURLPrefix.size()));
    const auto holdsPath = [&](const MediaFolder& folder) { return LiesInside(path, folder); };
    if (path.find('\0') != path.npos || std::ranges::none_of(_roots, holdsPath))
        return std::nullopt;
    return path;
}

std::string LibraryURLForPath(std::string_view path)
{
    return std::string(kURLPrefix) + PI_Paths_GetEscapedString(path);
}

bool IsLibraryURL(std::string_view text)
{
    return text.starts_with(kURLPrefix);
}

void InstallMediaFolders(MediaFolders folders)
{
    AV::SetLibraryResolver([](const std::string& url) { return InstalledMediaFolders().PathForURL(url).value_or(""); });
    const std::lock_guard lock(g_mutex);
    g_installed = std::move(folders);
}

MediaFolders InstalledMediaFolders()
{
    const std::lock_guard lock(g_mutex);
    return g_installed;
}

} // namespace Platform
