#pragma once

#include "img/text/ShapeData.h"
#include "img/text/TextFont2.h"
#include "img/text/TextLayoutInfo2.h"
#include "img/text/TextLetter2.h"

#include <memory>

namespace IMGEngine {

/// The direction in which text may run on past the layout rectangle.
enum class TextOverflow { None, Down, Right };

/// Owns the letters of a text layer and the fonts that they name, lays them out and draws their glyphs.
class ITextProvider2 {
public:
    /// What GetFontID and GetLookID answer for an index out of range.
    static constexpr long kPastLastID = -2;

    /// Drops all letters and font descriptions.
    virtual void ClearLists() = 0;
    virtual void SetPixelAspect(double pixelAspect) = 0;
    /// Pixels to a point.
    virtual void SetFontScale(double fontScale) = 0;

    /// The distinct ids among the letters, ascending.
    virtual long GetFontCount() const = 0;
    virtual long GetFontID(long index) const = 0;
    virtual bool IsFontInUse(long fontID) const = 0;
    virtual bool SetFontDescription(long fontID, const TextFont2& font) = 0;
    /// The empty description for an id that has none.
    virtual TextFont2 GetFontDescription(long fontID) const = 0;

    virtual long GetLookCount() const = 0;
    virtual long GetLookID(long index) const = 0;
    virtual bool IsLookInUse(long lookID) const = 0;

    virtual void AddLetter(const TextLetter2& letter) = 0;
    /// Without the empty letter that ends the text, which GetLetter answers at this index.
    virtual long GetLetterCount() const = 0;
    virtual TextLetter2 GetLetter(long index) const = 0;
    virtual void SetLetter(long index, const TextLetter2& letter) = 0;
    /// An index past the end appends.
    virtual void InsertLetter(long index, const TextLetter2& letter) = 0;
    /// Answers how many there were to remove.
    virtual long RemoveLetters(long start, long count) = 0;

    /// Lays the letters out in a rectangle of pixels. Lines that do not fit get no calculated letters.
    virtual void CalculateContext(long x, long y, long width, long height, TextOverflow overflow) = 0;
    virtual bool IsContextValid() const = 0;
    virtual long GetCalcLetterCount() const = 0;
    virtual TextLetterInfo2 GetCalcLetter(long index) const = 0;
    virtual TextLetterMetrics2 CalcSingleLetter(const TextLetter2& letter) = 0;

    /// The outline of a calculated letter, from a provider that makes outlines.
    virtual ShapeData RenderLetterGeometry(long index, ShapeID2 shapeID, double size, double blur) = 0;
    /// Writes the coverage of a calculated letter, pixelWidth x pixelHeight, top row first: one byte a pixel, or,
    /// when `additive`, added to four.
    virtual bool RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive,
                                   double size, double blur) = 0;

protected:
    ~ITextProvider2() = default;
};

std::shared_ptr<ITextProvider2> CreateTextProviderRaster(double pixelAspect, double fontScale);

} // namespace IMGEngine
