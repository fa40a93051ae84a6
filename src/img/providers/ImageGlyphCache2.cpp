#include "img/providers/ImageGlyphCache2.h"

#include "base/Assert.h"
#include "img/engine/ResDebug.h"
#include "img/providers/PixelBuffer.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGObjectsStandard {

void ImageGlyphCache2::InitializeType(MyType& type)
{
    type.AddParameterTypes({{"Margin", Margin, 0, "", "", usageInternal | usageConstant}});
    type.GetParameterTypeForUpdate(SourceType)->SetDefaultValue("srcLocal");
    type.GetParameterTypeForUpdate(SupportedFiles)->SetDefaultValue("glyphCache");
}

bool ImageGlyphCache2::Initialize(bool create)
{
    ImageProvider::Initialize(create);
    const long width = Parms()[Width].GetCalcValue().AsLong();
    const long height = Parms()[Height].GetCalcValue().AsLong();
    for (auto& map : _glyphMaps) {
        if (!map || map->GetWidth() != width || map->GetHeight() != height)
            map = std::make_unique<GlyphMap>(width, height);
    }
    return true;
}

bool ImageGlyphCache2::FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch)
{
    KIV_ASSERT(bytesPerPixel >= kChannelCount);
    const PixelBuffer image(*this, buffer, bytesPerPixel, pitch);
    image.Clear();

    for (long channel = 0; channel < kChannelCount && FindMap(channel); ++channel) {
        GlyphMap& map = *FindMap(channel);
        for (const auto& [id, place] : map.Glyphs()) {
            if (place.useCount == 0)
                continue;
            const GlyphRect glyph = WithoutMargin(place);
            for (long row = glyph.bottom; row < std::min<long>(glyph.Top(), image.height); ++row) {
                for (long column = glyph.left; column < std::min<long>(glyph.Right(), image.width); ++column)
                    image.At(column, row)[channel] = *map.GetPixel(column, row);
            }
        }
    }
    return true;
}

bool ImageGlyphCache2::CanAddGlyph(ShapeID2 id, long channel, long width, long height)
{
    return MapForAdding(channel, width, height)
           && (FindGlyph(id, channel) || MakeRoom(channel, width + GetMargin(), height + GetMargin()));
}

bool ImageGlyphCache2::AddGlyph(ShapeID2 id, long channel, long width, long height)
{
    IMG_TRACE(moduleTextLayers, topicGlyphs,
              "ImageGlyphCache2(%ld)::AddGlyph() id=%#.16lX-%#.16lX channel=%ld width=%ld height=%ld\n", GetObjectID(),
              id.second, id.first, channel, width, height);
    GlyphMap* map = MapForAdding(channel, width, height);
    if (!map)
        return false;
    width += GetMargin();
    height += GetMargin();

    if (GlyphRect* glyph = FindGlyph(id, channel)) {
        if (glyph->width == width && glyph->height == height) {
            ++glyph->useCount;
            return true;
        }
        // An id does not tell the font scale: this place was made for another.
        if (glyph->useCount != 0)
            return false;
        map->Remove(id);
    }

    const std::optional<GlyphRect> area = MakeRoom(channel, width, height);
    if (!area) {
        IMG_TRACE(moduleTextLayers, topicGlyphPacking, " - Error: unable to find rectangle for new glyph\n");
        return false;
    }
    map->Place(id, *area, width, height);
    Parms()[IsContentChanged].SetValue(true);
    return true;
}

GlyphMap* ImageGlyphCache2::MapForAdding(long channel, long width, long height)
{
    if (!_glyphMaps.front())
        Initialize(false);
    const bool hasSize = std::min(width, height) >= 0 && std::min(width, height) + GetMargin() > 0;
    return hasSize ? FindMap(channel) : nullptr;
}

std::optional<GlyphRect> ImageGlyphCache2::MakeRoom(long channel, long width, long height)
{
    const GlyphMap& map = *FindMap(channel);
    if (!map.FindFreeRect(width, height))
        FreeUnusedRects();
    if (!map.FindFreeRect(width, height))
        CombineForSize(channel, width, height);
    return map.FindFreeRect(width, height);
}

bool ImageGlyphCache2::GetGlyphPosition(ShapeID2 id, long channel, double& x, double& y, double& width,
                                        double& height) const
{
    const GlyphRect* place = FindGlyph(id, channel);
    if (!place)
        return false;
    const GlyphRect glyph = WithoutMargin(*place);
    const double mapWidth = FindMap(channel)->GetWidth();
    const double mapHeight = FindMap(channel)->GetHeight();
    x = glyph.left / mapWidth;
    y = glyph.bottom / mapHeight;
    width = glyph.width / mapWidth;
    height = glyph.height / mapHeight;
    return true;
}

bool ImageGlyphCache2::GetGlyphMemory(ShapeID2 id, long channel, long& width, long& height, long& rowBytes,
                                      unsigned char*& pixels)
{
    const GlyphRect* place = FindGlyph(id, channel);
    if (!place)
        return false;
    const GlyphRect glyph = WithoutMargin(*place);
    width = glyph.width;
    height = glyph.height;
    rowBytes = FindMap(channel)->GetWidth();
    pixels = FindMap(channel)->GetPixel(glyph.left, glyph.bottom);
    return true;
}

bool ImageGlyphCache2::MarkGlyph(ShapeID2 id, long channel, bool changed)
{
    GlyphRect* glyph = FindGlyph(id, channel);
    if (!glyph)
        return false;
    // A glyph that becomes clean has just been drawn, so the image has changed then, too.
    if (changed || glyph->isDirty)
        Parms()[IsContentChanged].SetValue(true);
    glyph->isDirty = changed;
    return true;
}

bool ImageGlyphCache2::IsGlyphDirty(ShapeID2 id, long channel) const
{
    const GlyphRect* glyph = FindGlyph(id, channel);
    return !glyph || glyph->isDirty;
}

void ImageGlyphCache2::ReleaseAllGlyphs(bool markDirty)
{
    for (long channel = 0; channel < kChannelCount && FindMap(channel); ++channel) {
        for (auto& [id, glyph] : FindMap(channel)->Glyphs()) {
            glyph.useCount = 0;
            glyph.isDirty |= markDirty;
        }
    }
}

void ImageGlyphCache2::FreeUnusedRects()
{
    for (const auto& map : _glyphMaps) {
        if (map)
            map->FreeUnusedRects();
    }
}

bool ImageGlyphCache2::CombineForSize(long channel, long width, long height)
{
    GlyphMap* map = FindMap(channel);
    return map && map->CombineForSize(width, height);
}

void ImageGlyphCache2::CombineFreeRects()
{
    for (const auto& map : _glyphMaps) {
        if (map)
            map->CombineFreeRects();
    }
}

GlyphMap* ImageGlyphCache2::FindMap(long channel) const
{
    return channel >= 0 && channel < kChannelCount ? _glyphMaps[channel].get() : nullptr;
}

GlyphRect* ImageGlyphCache2::FindGlyph(ShapeID2 id, long channel) const
{
    GlyphMap* map = FindMap(channel);
    if (!map)
        return nullptr;
    const auto glyph = map->Glyphs().find(id);
    return glyph != map->Glyphs().end() ? &glyph->second : nullptr;
}

int32_t ImageGlyphCache2::GetMargin() const
{
    return std::max(Parms()[Margin].GetCalcValue().AsLong(), 0L);
}

GlyphRect ImageGlyphCache2::WithoutMargin(const GlyphRect& rect) const
{
    // The margin may have grown since the glyph was placed.
    const int32_t margin = std::min({GetMargin(), rect.width, rect.height});
    return {rect.left + margin / 2, rect.bottom + margin / 2, rect.width - margin, rect.height - margin};
}

} // namespace IMGObjectsStandard
