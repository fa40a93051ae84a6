#pragma once

#include "img/engine/ImageProvider.h"
#include "img/providers/GlyphMap.h"

#include <array>

namespace IMGObjectsStandard {

/// The glyph atlas of one text layer: four maps of one byte a pixel, which become the four bytes of the image.
///
/// When its text changes the layer releases all glyphs, adds those that it needs, and draws the dirty ones into their
/// memory. A channel outside 0 to 3 has no glyphs and no room.
class ImageGlyphCache2 : public IMGEngine::ImageProvider {
public:
    static constexpr char ClassName[] = "ImageGlyphCache2";
    using MyType =
        IMGEngine::TypeOf<ImageGlyphCache2, ImageProvider, IMGEngine::DoNotShowType | IMGEngine::NoSerialize>;
    static void InitializeType(MyType& type);

    /// The blank pixels between two glyphs, half of them on each side.
    static inline IMGEngine::ParameterIndex Margin;

    static constexpr long kChannelCount = 4;
    using ShapeID2 = IMGEngine::ShapeID2;

    using ImageProvider::ImageProvider;

    /// A change of size drops all glyphs.
    bool Initialize(bool create) override;
    bool FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch) override;

    /// Like AddGlyph, this may drop unused glyphs to make room.
    bool CanAddGlyph(ShapeID2 id, long channel, long width, long height);
    /// Places a glyph or counts another use of it. Only after true is there memory of this size for it.
    bool AddGlyph(ShapeID2 id, long channel, long width, long height);

    /// In fractions of the image, from the start of its memory. These two leave their results alone when they fail.
    bool GetGlyphPosition(ShapeID2 id, long channel, double& x, double& y, double& width, double& height) const;
    bool GetGlyphMemory(ShapeID2 id, long channel, long& width, long& height, long& rowBytes, unsigned char*& pixels);

    bool MarkGlyph(ShapeID2 id, long channel, bool changed);
    /// Also true for a glyph that has no place.
    bool IsGlyphDirty(ShapeID2 id, long channel) const;

    /// Released glyphs leave the image, but keep their place until it is needed or freed.
    void ReleaseAllGlyphs(bool markDirty);
    void FreeUnusedRects();
    bool CombineForSize(long channel, long width, long height);
    void CombineFreeRects();

private:
    GlyphMap* FindMap(long channel) const;
    GlyphRect* FindGlyph(ShapeID2 id, long channel) const;
    /// The map to add a glyph of this size to; null if there is none, or the size is none.
    GlyphMap* MapForAdding(long channel, long width, long height);
    std::optional<GlyphRect> MakeRoom(long channel, long width, long height);
    int32_t GetMargin() const;
    GlyphRect WithoutMargin(const GlyphRect& rect) const;

    std::array<std::unique_ptr<GlyphMap>, kChannelCount> _glyphMaps;
};

} // namespace IMGObjectsStandard
