#pragma once

#include "platform/media/Tags.h"

#include <span>

namespace AV {

/// What a camera notes in a photo. Damaged entries are passed over.
struct Exif {
    int orientation = 1;
    Tags tags;

    /// From a block that begins with a TIFF header.
    static Exif Parse(std::span<const uint8_t> block);
    /// From a JPEG, PNG, WebP or TIFF file.
    static Exif OfFile(std::span<const uint8_t> file);
};

} // namespace AV
