#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace Platform {

/// Where a picture was taken, in degrees north and east.
struct Place {
    double latitude = 0;
    double longitude = 0;
};

/// What a camera noted in a photo.
struct Exif {
    int orientation = 1; ///< 1 to 8, as the standard numbers them.
    std::optional<std::time_t> date;
    std::optional<Place> place;
};

/// Reads only the head of the file. Missing or damaged entries keep their defaults.
Exif ReadExif(const std::string& path);

} // namespace Platform
