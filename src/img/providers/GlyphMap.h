#pragma once

#include "img/text/ShapeID2.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace IMGObjectsStandard {

/// A glyph's place in a map, margin included, or a free area. `bottom` is its first row in memory.
struct GlyphRect {
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool isDirty = true;
    int32_t useCount = 1;

    int32_t Right() const { return left + width; }
    int32_t Top() const { return bottom + height; }

    /// Free areas are searched row by row.
    bool operator<(const GlyphRect& other) const { return std::tie(bottom, left) < std::tie(other.bottom, other.left); }
};

/// One channel of a glyph atlas: a picture of one byte a pixel, and the packer that shares it out among glyphs.
class GlyphMap {
public:
    GlyphMap(int32_t width, int32_t height);

    int32_t GetWidth() const { return _width; }
    int32_t GetHeight() const { return _height; }
    /// Rows are the map's width apart. Only for pixels of a placed glyph.
    unsigned char* GetPixel(int32_t column, int32_t row) { return &_memory[size_t(row) * _width + column]; }

    const std::set<GlyphRect>& GetFreeRects() const { return _freeRects; }
    std::map<IMGEngine::ShapeID2, GlyphRect>& Glyphs() { return _glyphs; }

    /// The first free area that is large enough.
    std::optional<GlyphRect> FindFreeRect(long width, long height) const;
    /// Gives a glyph the blanked corner of a free area, and cuts the rest into two new ones.
    void Place(IMGEngine::ShapeID2 id, const GlyphRect& area, int32_t width, int32_t height);
    void Remove(IMGEngine::ShapeID2 id);

    void FreeUnusedRects();
    /// Makes an area of at least this size from two neighbours, if any two allow it, or else from a pile of rows.
    bool CombineForSize(long width, long height);
    /// Joins the free areas that share a whole side.
    void CombineFreeRects();

private:
    void AddFreeRect(const GlyphRect& rect);
    /// Replaces two free areas by one within them, and by what that leaves of each.
    void Merge(GlyphRect a, GlyphRect b, const GlyphRect& merged);
    bool CombinePile(long width, long height);

    int32_t _width;
    int32_t _height;
    std::set<GlyphRect> _freeRects;
    std::map<IMGEngine::ShapeID2, GlyphRect> _glyphs;
    std::vector<unsigned char> _memory; ///< Empty until the first glyph: most maps never get one.
};

} // namespace IMGObjectsStandard
