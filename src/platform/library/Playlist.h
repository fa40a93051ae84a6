#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// A named list of songs of the music library.
struct Playlist {
    std::string name;
    std::vector<std::string> songURLs; ///< The songs need not exist.
};

/// Reads an M3U file; empty when it cannot be read.
std::optional<Playlist> ReadPlaylist(const std::string& path);

} // namespace Platform
