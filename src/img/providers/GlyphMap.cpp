#include "img/providers/GlyphMap.h"

#include <algorithm>
#include <limits>

using IMGEngine::ShapeID2;

namespace IMGObjectsStandard {
namespace {

/// The largest rectangle that spans both `a` and a `b` that touches its right or its top side.
std::optional<GlyphRect> Span(const GlyphRect& a, const GlyphRect& b)
{
    if (a.Right() == b.left) {
        const int32_t bottom = std::max(a.bottom, b.bottom);
        return GlyphRect{a.left, bottom, a.width + b.width, std::min(a.Top(), b.Top()) - bottom};
    }
    if (a.Top() == b.bottom) {
        const int32_t left = std::max(a.left, b.left);
        return GlyphRect{left, a.bottom, std::min(a.Right(), b.Right()) - left, a.height + b.height};
    }
    return std::nullopt;
}

} // namespace

GlyphMap::GlyphMap(int32_t width, int32_t height)
    : _width(width)
    , _height(height)
{
    AddFreeRect({0, 0, width, height});
}

void GlyphMap::AddFreeRect(const GlyphRect& rect)
{
    if (rect.width > 0 && rect.height > 0)
        _freeRects.insert({rect.left, rect.bottom, rect.width, rect.height});
}

std::optional<GlyphRect> GlyphMap::FindFreeRect(long width, long height) const
{
    for (const GlyphRect& rect : _freeRects) {
        if (rect.width >= width && rect.height >= height)
            return rect;
    }
    return std::nullopt;
}

void GlyphMap::Place(ShapeID2 id, const GlyphRect& area, int32_t width, int32_t height)
{
    _glyphs[id] = {area.left, area.bottom, width, height};
    _freeRects.erase(area);
    AddFreeRect({area.left + width, area.bottom, area.width - width, height});
    AddFreeRect({area.left, area.bottom + height, area.width, area.height - height});

    // A glyph without ink is never drawn, and must not show what lay there before.
    _memory.resize(size_t(_width) * _height);
    for (int32_t row = 0; row < height; ++row)
        std::fill_n(GetPixel(area.left, area.bottom + row), width, 0);
}

void GlyphMap::Remove(ShapeID2 id)
{
    if (const auto glyph = _glyphs.extract(id))
        AddFreeRect(glyph.mapped());
}

void GlyphMap::FreeUnusedRects()
{
    for (auto next = _glyphs.begin(); next != _glyphs.end();) {
        const auto& [id, rect] = *next++;
        if (rect.useCount == 0)
            Remove(id);
    }
}

void GlyphMap::Merge(GlyphRect a, GlyphRect b, const GlyphRect& merged)
{
    _freeRects.erase(a);
    _freeRects.erase(b);
    AddFreeRect(merged);

    // The merged area spans both in one direction, so only one pair of these strips is not empty.
    for (const GlyphRect& rect : {a, b}) {
        AddFreeRect({rect.left, rect.bottom, rect.width, merged.bottom - rect.bottom});
        AddFreeRect({rect.left, merged.Top(), rect.width, rect.Top() - merged.Top()});
        AddFreeRect({rect.left, rect.bottom, merged.left - rect.left, rect.height});
        AddFreeRect({merged.Right(), rect.bottom, rect.Right() - merged.Right(), rect.height});
    }
}

bool GlyphMap::CombineForSize(long width, long height)
{
    width = std::max(width, 1L);
    height = std::max(height, 1L);
    for (auto a = _freeRects.begin(); a != _freeRects.end(); ++a) {
        for (auto b = std::next(a); b != _freeRects.end(); ++b) {
            const std::optional<GlyphRect> merged = Span(*a, *b);
            if (merged && merged->width >= width && merged->height >= height) {
                Merge(*a, *b, *merged);
                return true;
            }
        }
    }
    return CombinePile(width, height);
}

/// Each glyph leaves beside it a free strip only as high as itself, so free space piles up in thin rows, and no two
/// of them may be high enough for a tall glyph. Joins a whole pile, over the columns that all of its rows share.
/// Without it such a glyph would find no room while the map still has it, and its letter would not be drawn. It runs
/// only where no two areas make room, so every glyph that they give room to lands where it would without it.
bool GlyphMap::CombinePile(long width, long height)
{
    for (const GlyphRect& base : _freeRects) {
        if (base.width < width)
            continue;

        std::vector<GlyphRect> pile{base};
        int32_t left = base.left;
        int32_t right = base.Right();
        const auto shared = [&](const GlyphRect& row) {
            return std::min(right, row.Right()) - std::max(left, row.left);
        };
        while (pile.back().Top() - base.bottom < height) {
            // Of the rows that start where the pile ends, the one that shares most of its columns.
            const int32_t top = pile.back().Top();
            std::optional<GlyphRect> next;
            for (auto row = _freeRects.lower_bound({std::numeric_limits<int32_t>::min(), top});
                 row != _freeRects.end() && row->bottom == top; ++row) {
                if (shared(*row) >= width && (!next || shared(*row) > shared(*next)))
                    next = *row;
            }
            if (!next)
                break;
            left = std::max(left, next->left);
            right = std::min(right, next->Right());
            pile.push_back(*next);
        }
        if (pile.size() < 2 || pile.back().Top() - base.bottom < height)
            continue;

        // The rows leave the set, and `base` with them.
        const int32_t bottom = base.bottom;
        for (const GlyphRect& row : pile) {
            _freeRects.erase(row);
            AddFreeRect({row.left, row.bottom, left - row.left, row.height});
            AddFreeRect({right, row.bottom, row.Right() - right, row.height});
        }
        AddFreeRect({left, bottom, right - left, pile.back().Top() - bottom});
        return true;
    }
    return false;
}

void GlyphMap::CombineFreeRects()
{
    const auto joinAll = [this](auto findNeighbour) {
        for (auto a = _freeRects.begin(); a != _freeRects.end();) {
            const std::optional<GlyphRect> b = findNeighbour(*a);
            if (!b) {
                ++a;
                continue;
            }
            const GlyphRect merged = *Span(*a, *b);
            Merge(*a, *b, merged);
            a = _freeRects.find(merged);
        }
    };
    joinAll([this](const GlyphRect& a) {
        const auto b = _freeRects.find({a.Right(), a.bottom});
        return b != _freeRects.end() && b->height == a.height ? std::optional(*b) : std::nullopt;
    });
    joinAll([this](const GlyphRect& a) {
        const auto b = _freeRects.find({a.left, a.Top()});
        return b != _freeRects.end() && b->width == a.width ? std::optional(*b) : std::nullopt;
    });
}

} // namespace IMGObjectsStandard
