#pragma once

#include <compare>
#include <cstdint>
#include <tuple>

namespace IMGEngine {

struct TextFont2;

/// The identity of a glyph's or a shape's picture, by which atlases and caches find it again.
struct ShapeID2 {
    uint64_t first = 0;
    uint64_t second = 0;

    /// Packs a hash of the font's name, its flags, 12 bits of its height and 16 of the glyph into `first`.
    static ShapeID2 ForGlyph(const TextFont2& font, uint32_t glyph);

    bool operator==(const ShapeID2&) const = default;
    std::strong_ordering operator<=>(const ShapeID2& other) const
    {
        return std::tie(second, first) <=> std::tie(other.second, other.first);
    }
};

} // namespace IMGEngine
