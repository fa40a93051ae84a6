#include "platform/library/Playlist.h"

#include "base/Paths.h"
#include "base/Text.h"
#include "platform/library/FileTypes.h"
#include "platform/library/MediaFolders.h"

#include <filesystem>

namespace Platform {

namespace {

/// An entry is a file URL or a path, which may be relative and may have been written with backslashes.
std::string PathOfEntry(std::string_view entry, const std::filesystem::path& folder)
{
    std::string path = folder / PI_Paths_FileURLToPath(entry).value_or(std::string(entry));
    if (!PI_Paths_FileExists(path))
        path = Base::ReplaceAll(path, "\\", "/");
    return std::filesystem::path(path).lexically_normal();
}

/// The folders take a movie as a song when it holds only sound, so a playlist keeps the movies it names too; the
/// catalogue knows which of them are songs.
bool MayBeSong(std::string_view entry)
{
    const FileKind kind = KindOfFile(entry);
    return kind == FileKind::Sound || kind == FileKind::Video;
}

} // namespace

std::optional<Playlist> ReadPlaylist(const std::string& path)
{
    const std::optional<std::string> text = PI_Paths_StringFromFileURL(Base::PathToFileURL(path));
    if (!text)
        return std::nullopt;

    Playlist playlist{Base::FileStem(path), {}};
    for (const std::string& line : Base::Split(*text, "\r\n")) {
        const std::string_view entry = Base::Trim(line);
        if (!entry.starts_with('#') && MayBeSong(entry))
            playlist.songURLs.push_back(LibraryURLForPath(PathOfEntry(entry, Base::ParentFolder(path))));
    }
    return playlist;
}

} // namespace Platform
