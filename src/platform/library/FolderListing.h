#pragma once

#include <string>
#include <vector>

namespace Platform {

class MediaFolders;

/// The kinds of photo group, as bits of a mask. Plain folders yield no events, faces or photo streams.
enum GroupType : unsigned {
    gtLibrary = 1, ///< What lies directly in a media folder.
    gtAlbum = 2,   ///< A sub-folder, named by its path below the media folder.
    gtEvent = 4,
    gtFaces = 8,
    gtSavedPhotos = 16, ///< The camera roll.
    gtPhotoStream = 32,
};

/// The photos and videos of one folder, or of several that bear the same name.
struct PhotoGroup {
    GroupType type = gtAlbum;
    std::string name;
    std::vector<std::string> paths;
};

/// A file or folder that the library leaves out, and why.
struct SkippedEntry {
    std::string path;
    std::string reason;
};

/// What the user's folders hold, judged by names alone: listing opens no file. The order is the same every time.
struct FolderListing {
    /// Every photo and video is in exactly one. The camera roll is always among them, even before its folder exists.
    std::vector<PhotoGroup> groups;
    /// The items of the music library: every sound file, and the videos of the music folder.
    std::vector<std::string> musicItems;
    std::vector<std::string> playlists;
    std::vector<SkippedEntry> skipped;
    /// A media folder is there but could not be read.
    bool wasRefused = false;
};

FolderListing ListFolders(const MediaFolders& folders);

/// A listing with nothing but the camera roll's group.
FolderListing ListCameraRoll(const MediaFolders& folders);

} // namespace Platform
