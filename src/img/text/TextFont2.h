#pragma once

#include <cstdint>
#include <string>

namespace IMGEngine {

/// What a font id stands for. The name alone picks the face; width and flags only tell shapes apart.
struct TextFont2 {
    std::string family;
    int32_t height = 0; ///< Points, which are pixels in a frame 480 high.
    int32_t width = 0;
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const TextFont2&) const = default;
};

} // namespace IMGEngine
