#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// What a music item is, as bits. The number is stored with each song.
enum MediaType : unsigned {
    mtMusic = 0x1,
    mtMovie = 0x100,
    mtTVShow = 0x200,
    mtVideoPodcast = 0x400,
    mtLecture = 0x1000,
    mtAnyVideo = 0xff00,
};

/// A song, or a video of the music folder. A tag that the file lacks is empty.
struct MusicItem {
    std::string url;
    MediaType mediaType = mtMusic;
    double duration = 0; ///< In seconds.
    std::string title;   ///< The file's name when it has no such tag.
    std::string album;
    std::string artist;
    std::string genre;
    std::string composer;
    std::string beatsPerMinute;
    std::string trackNumber;
};

/// Empty when the file cannot be played.
std::optional<MusicItem> ReadMusicItem(const std::string& path);

/// The item's cover as a square JPEG; for a video without one, a frame. Empty when there is neither.
std::vector<uint8_t> ReadArtwork(const std::string& path, int side);

} // namespace Platform
