#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

inline constexpr const char* kCameraRollName = "Camera Roll";

struct MediaFolder {
    std::string path;
    bool isMusic = false; ///< Its pictures are cover art, not photos.
};

/// The folders that serve as the user's photo and music library. Nothing in them is ever changed, and only the camera
/// roll is added to.
class MediaFolders {
public:
    /// No folders: an empty library.
    MediaFolders() = default;
    /// The camera roll lies in the first.
    explicit MediaFolders(const std::vector<std::string>& paths);
    /// The desktop's Pictures, Videos and Music folders.
    static MediaFolders OfUser();

    const std::vector<MediaFolder>& Roots() const { return _roots; }
    /// May not exist yet. Empty when there are no folders.
    std::string CameraRoll() const;

    /// The path that a library URL names; empty unless it lies inside one of the folders.
    std::optional<std::string> PathForURL(std::string_view url) const;

private:
    std::vector<MediaFolder> _roots;
};

/// An item's URL is made from its path alone, so no restart, update or change of the other folders alters it.
std::string LibraryURLForPath(std::string_view path);
bool IsLibraryURL(std::string_view text);

/// Makes these the library of the process, and lets the media engine open its URLs. Any thread.
void InstallMediaFolders(MediaFolders folders);
MediaFolders InstalledMediaFolders();

} // namespace Platform
