#pragma once

#include "img/text/ITextProvider.h"
#include "platform/text/CoverageMap.h"
#include "platform/text/Typesetter.h"

#include <vector>

namespace IMGEngine {

/// The text provider of image text layers: each letter is a cell as high as its font's line.
/// Glyphs are white, since the geometry that shows the image gives them their colour.
class TextProviderCells final : public ITextProvider {
public:
    TextProviderCells(double pixelAspect, double fontScale);

    void ClearLists() override;
    void SetPixelAspect(long numerator, long denominator) override;
    void SetFontScale(double fontScale) override;

    long GetFontCount() const override { return std::ssize(_fonts); }
    bool SetFontDescription(long index, const TextFont& font) override;
    TextFont GetFontDescription(long index) const override;

    void AddLetter(const TextLetter& letter) override { InsertLetter(GetLetterCount(), letter); }
    long GetLetterCount() const override { return std::ssize(_letters); }
    TextLetter GetLetter(long index) const override { return _letters.at(index); }
    void SetLetter(long index, const TextLetter& letter) override;
    void InsertLetter(long index, const TextLetter& letter) override;
    long RemoveLetters(long start, long count) override;

    void CalculateContext() override;
    bool IsContextValid() const override { return _isContextValid; }
    long GetCalcLetterCount() const override { return std::ssize(_cells); }
    TextCalcLetter GetCalcLetter(long index) const override { return _cells.at(index).metrics; }
    bool RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive) override;

private:
    struct Cell {
        TextCalcLetter metrics;
        std::vector<Platform::PlacedGlyph> glyphs; ///< Placed within the bitmap.
    };

    Cell Measure(const TextLetter& letter, const TextFont& font) const;

    double _stretch; ///< Pixels across for each pixel down.
    double _fontScale;
    bool _isContextValid = false;
    std::vector<TextFont> _fonts;
    std::vector<TextLetter> _letters{TextLetter()};
    std::vector<Cell> _cells;
    Platform::CoverageMap _raster;
};

} // namespace IMGEngine
