#pragma once

#include "img/text/ITextProvider2.h"
#include "platform/text/CoverageMap.h"
#include "platform/text/Typesetter.h"

#include <map>
#include <set>

namespace IMGEngine {

/// The text provider of title layers: shapes the letters with the platform's typesetter and draws glyphs as coverage.
/// It makes no outlines and measures no lone letters.
class TextProviderIOSRaster final : public ITextProvider2 {
public:
    TextProviderIOSRaster(double pixelAspect, double fontScale);

    void ClearLists() override;
    void SetPixelAspect(double pixelAspect) override { _pixelAspect = pixelAspect; }
    void SetFontScale(double fontScale) override { _fontScale = fontScale; }

    long GetFontCount() const override { return std::ssize(_fontIDs); }
    long GetFontID(long index) const override;
    bool IsFontInUse(long fontID) const override { return _fontIDs.contains(fontID); }
    bool SetFontDescription(long fontID, const TextFont2& font) override;
    TextFont2 GetFontDescription(long fontID) const override;

    long GetLookCount() const override { return std::ssize(_lookIDs); }
    long GetLookID(long index) const override;
    bool IsLookInUse(long lookID) const override { return _lookIDs.contains(lookID); }

    void AddLetter(const TextLetter2& letter) override { InsertLetter(GetLetterCount(), letter); }
    long GetLetterCount() const override { return std::ssize(_letters) - 1; }
    TextLetter2 GetLetter(long index) const override;
    void SetLetter(long index, const TextLetter2& letter) override;
    void InsertLetter(long index, const TextLetter2& letter) override;
    long RemoveLetters(long start, long count) override;

    void CalculateContext(long x, long y, long width, long height, TextOverflow overflow) override;
    /// The layout engine keeps track of that itself.
    bool IsContextValid() const override { return false; }
    long GetCalcLetterCount() const override { return std::ssize(_calcLetters); }
    TextLetterInfo2 GetCalcLetter(long index) const override { return CalcLetterAt(index).info; }
    TextLetterMetrics2 CalcSingleLetter(const TextLetter2&) override { return {}; }

    ShapeData RenderLetterGeometry(long, ShapeID2, double, double) override { return {}; }
    bool RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive, double size,
                           double blur) override;

private:
    struct CalcLetter {
        TextLetterInfo2 info;
        std::shared_ptr<const Platform::FontFace> face;
    };

    void CalculateFontIDs();
    void CalculateLookIDs();
    std::vector<Platform::TextSpan> FontRuns() const;
    TextLetterInfo2 Describe(const Platform::PlacedGlyph& glyph, const Base::Rect& frame) const;
    const CalcLetter& CalcLetterAt(long index) const;

    double _pixelAspect; ///< The layout ignores it.
    double _fontScale;
    std::set<long> _fontIDs;
    std::map<long, TextFont2> _fonts;
    std::set<long> _lookIDs;
    std::vector<TextLetter2> _letters{TextLetter2()};
    std::vector<CalcLetter> _calcLetters;
    Platform::CoverageMap _raster;
};

} // namespace IMGEngine
