#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace AV {

/// A place on earth in degrees, positive to the north and east.
struct Location {
    double latitude = 0;
    double longitude = 0;
};

/// What a file says about itself. Texts are UTF-8 and empty when the file is silent.
struct Tags {
    std::string title;
    std::string artist;
    std::string albumArtist;
    std::string album;
    std::string genre;
    std::string composer;
    int trackNumber = 0;
    int beatsPerMinute = 0;
    int mediaKind = 0; ///< The code of an MPEG-4 file's "media_type" tag: music, audio book, film and so on.
    std::optional<int64_t> created; ///< When it was recorded, in seconds since 1970.
    std::optional<Location> location;
};

} // namespace AV
