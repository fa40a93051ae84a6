#include "img/text/ShapeID2.h"

#include "base/SuperFastHash.h"
#include "img/text/TextFont2.h"

namespace IMGEngine {

ShapeID2 ShapeID2::ForGlyph(const TextFont2& font, uint32_t glyph)
{
    const uint32_t flags = font.italic | font.underline << 1 | font.strikeout << 2 | font.bold << 3;
    const uint32_t shape = flags | (uint32_t(font.height) & 0xFFF) << 4 | (glyph & 0xFFFF) << 16;
    return {uint64_t{shape} << 32 | Base::SuperFastHash(font.family), 0};
}

} // namespace IMGEngine
