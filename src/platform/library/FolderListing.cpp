#include "platform/library/FolderListing.h"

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
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace Platform {

namespace {

/// The visible entries of one folder, sorted by name, and those left out.
struct Entries {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> linkedFolders;
    std::vector<SkippedEntry> skipped;

    void Skip(const std::string& path, const char* reason) { skipped.push_back({path, reason}); }
};

void AddEntry(Entries& entries, const std::string& path, DIR* folder, const dirent& entry)
{
    const std::string_view name = entry.d_name;
    if (name == "." || name == "..")
        return;
    const std::string entryPath = path + '/' + entry.d_name;
    if (name.starts_with('.'))
        return entries.Skip(entryPath, "hidden");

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
        entries.Skip(entryPath, "neither file nor folder");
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
            WalkIfNew(_linked.front(), true);
        return TakeListing();
    }

    FolderListing ListOnlyCameraRoll(const MediaFolders& folders)
    {
        const Folder roll = CameraRollOf(folders);
        Entries entries = Read(roll);
        AddFiles(roll, entries.files);
        std::ranges::move(entries.skipped, std::back_inserter(_listing.skipped));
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

    /// A media folder or camera roll that lies inside another is met first, in its own role.
    void WalkIfNew(const Folder& folder, bool isLink)
    {
        if (Claim(folder.path))
            Walk(folder);
        else if (isLink)
            _listing.skipped.push_back({folder.path, "a link to a folder that is listed already"});
    }

    void Walk(const Folder& folder)
    {
        Entries entries = Read(folder);
        AddFiles(folder, entries.files);
        std::ranges::move(entries.skipped, std::back_inserter(_listing.skipped));
        for (const std::string& name : entries.folders)
            WalkIfNew(folder.Child(name), false);
        for (const std::string& name : entries.linkedFolders)
            _linked.push_back(folder.Child(name));
    }

    Entries Read(const Folder& folder)
    {
        Entries entries;
        const std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(folder.path.c_str()), closedir);
        if (!handle) {
            // A folder that is not there, such as a camera roll before its first shot, holds nothing to skip.
            const int error = errno;
            if (error != ENOENT)
                entries.Skip(folder.path, std::strerror(error));
            _listing.wasRefused |= error != ENOENT && folder.groupType != gtAlbum;
            return entries;
        }
        while (const dirent* entry = readdir(handle.get()))
            AddEntry(entries, folder.path, handle.get(), *entry);
        for (auto* names : {&entries.files, &entries.folders, &entries.linkedFolders})
            std::ranges::sort(*names);
        std::ranges::sort(entries.skipped, {}, &SkippedEntry::path);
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
            else if (kind == FileKind::Other)
                _listing.skipped.push_back({prefix + name, "not a photo, movie, song or playlist"});
            else
                _listing.skipped.push_back({prefix + name, "a picture of a music folder, which is cover art"});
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
