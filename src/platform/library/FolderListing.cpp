#include "platform/library/FolderListing.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "platform/library/FileTypes.h"
#include "platform/library/MediaFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace Platform {

namespace {

void LogSkipped(const std::string& folder, const char* name, const char* reason)
{
    PI_LOG(AREA_PI, LOG_INFO, "Skipping %s/%s: %s", folder.c_str(), name, reason);
}

/// The visible entries of one folder, sorted by name.
struct Entries {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> linkedFolders;
};

void AddEntry(Entries& entries, const std::string& path, DIR* folder, const dirent& entry)
{
    if (entry.d_name[0] == '.')
        return LogSkipped(path, entry.d_name, "hidden");

    // Most file systems name the type in the listing, which saves a system call for each file.
    struct stat status {};
    status.st_mode = DTTOIF(entry.d_type);
    if (entry.d_type == DT_UNKNOWN)
        fstatat(dirfd(folder), entry.d_name, &status, AT_SYMLINK_NOFOLLOW);
    const bool isLink = S_ISLNK(status.st_mode);
    if (isLink)
        fstatat(dirfd(folder), entry.d_name, &status, 0);

    if (S_ISREG(status.st_mode))
        entries.files.emplace_back(entry.d_name);
    else if (S_ISDIR(status.st_mode))
        (isLink ? entries.linkedFolders : entries.folders).emplace_back(entry.d_name);
    else
        LogSkipped(path, entry.d_name, "neither file nor folder");
}

/// Walks folders and sorts their files into a listing. Each folder is read once, however many links lead to it.
class Lister {
public:
    FolderListing ListAll(const MediaFolders& folders)
    {
        // Claimed up front, so that one that lies inside another keeps its own role.
        std::vector<Folder> tops;
        if (Claim(folders.CameraRoll()))
            tops.push_back(CameraRollOf(folders));
        for (const MediaFolder& root : folders.Roots()) {
            if (Claim(root.path))
                tops.push_back({root.path, Base::FileName(root.path), gtLibrary, root.isMusic});
        }
        for (const Folder& top : tops)
            Walk(top);

        // Links come last: a new link to a folder must not change the URLs of what is in it.
        for (; !_linked.empty(); _linked.pop_front())
            WalkIfNew(_linked.front());
        return TakeListing();
    }

    FolderListing ListOnlyCameraRoll(const MediaFolders& folders)
    {
        const Folder roll = CameraRollOf(folders);
        AddFiles(roll, Read(roll).files);
        return TakeListing();
    }

private:
    struct Folder {
        std::string path;
        std::string groupName;
        GroupType groupType;
        bool isMusic;

        Folder Child(const std::string& name) const
        {
            return {path + '/' + name, groupType == gtLibrary ? name : groupName + '/' + name, gtAlbum, isMusic};
        }
    };

    static Folder CameraRollOf(const MediaFolders& folders)
    {
        return {folders.CameraRoll(), kCameraRollName, gtSavedPhotos, false};
    }

    /// True the first time that a folder is met.
    bool Claim(const std::string& path)
    {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 && _claimed.emplace(status.st_dev, status.st_ino).second;
    }

    void WalkIfNew(const Folder& folder)
    {
        if (Claim(folder.path))
            Walk(folder);
        else
            LogSkipped(folder.path, "", "listed elsewhere");
    }

    void Walk(const Folder& folder)
    {
        const Entries entries = Read(folder);
        AddFiles(folder, entries.files);
        for (const std::string& name : entries.folders)
            WalkIfNew(folder.Child(name));
        for (const std::string& name : entries.linkedFolders)
            _linked.push_back(folder.Child(name));
    }

    Entries Read(const Folder& folder)
    {
        Entries entries;
        const std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(folder.path.c_str()), closedir);
        if (!handle) {
            _listing.wasRefused |= errno != ENOENT && folder.groupType != gtAlbum;
            LogSkipped(folder.path, "", std::strerror(errno));
            return entries;
        }
        while (const dirent* entry = readdir(handle.get()))
            AddEntry(entries, folder.path, handle.get(), *entry);
        for (auto* names : {&entries.files, &entries.folders, &entries.linkedFolders})
            std::ranges::sort(*names);
        return entries;
    }

    void AddFiles(const Folder& folder, const std::vector<std::string>& names)
    {
        const std::string prefix = folder.path + '/';
        std::vector<std::string>& group = _groups[{folder.groupType, folder.groupName}];
        for (const std::string& name : names) {
            const FileKind kind = KindOfFile(name);
            if (kind == FileKind::Playlist)
                _listing.playlists.push_back(prefix + name);
            else if (kind == FileKind::Sound || (kind == FileKind::Video && folder.isMusic))
                _listing.musicItems.push_back(prefix + name);
            else if (kind != FileKind::Other && !folder.isMusic)
                group.push_back(prefix + name);
            else
                LogSkipped(folder.path, name.c_str(), "not media");
        }
    }

    FolderListing TakeListing()
    {
        _groups.try_emplace({gtSavedPhotos, kCameraRollName});
        for (auto& [key, paths] : _groups) {
            if (!paths.empty() || key.first == gtSavedPhotos)
                _listing.groups.push_back({key.first, key.second, std::move(paths)});
        }
        return std::move(_listing);
    }

    FolderListing _listing;
    std::map<std::pair<GroupType, std::string>, std::vector<std::string>> _groups;
    std::set<std::pair<dev_t, ino_t>> _claimed;
    std::deque<Folder> _linked;
};

} // namespace

FolderListing ListFolders(const MediaFolders& folders)
{
    return Lister().ListAll(folders);
}

FolderListing ListCameraRoll(const MediaFolders& folders)
{
    return Lister().ListOnlyCameraRoll(folders);
}

} // namespace Platform
