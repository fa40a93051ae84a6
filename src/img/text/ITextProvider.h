#pragma once

#include <memory>
#include <string>

namespace IMGEngine {

/// An entry of an image text layer's font table. One without a name is no font.
struct TextFont {
    std::string name;
    long height = 0;
    long width = 0;
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool strikeout = false;
    float red = 0;
    float green = 0;
    float blue = 0;

    bool operator==(const TextFont&) const = default;
};

struct TextLetter {
    wchar_t code = 0;
    long font = 0; ///< An index into the font table.
    long look = 0;
    long kerning = 0;
};

/// A letter with its measures, in pixels.
struct TextCalcLetter : TextLetter {
    long spaceBefore = 0; ///< From the pen to the glyph's box.
    long boxWidth = 0;
    long spaceAfter = 0; ///< From the box to the pen's next position.
    long letterHeight = 0;
    long descent = 0;
    bool wordBreak = false;
    bool lineBreak = false;
    long bitmapWidth = 0; ///< What RenderLetterShape writes, from the top left corner of the box.
    long bitmapHeight = 0;
};

/// Owns the letters and the font table of an image text layer, and measures and draws each letter by itself.
/// The text always ends with a letter of code 0, which is counted and cannot be changed or removed.
class ITextProvider {
public:
    virtual void ClearLists() = 0;
    virtual void SetPixelAspect(long numerator, long denominator) = 0;
    virtual void SetFontScale(double fontScale) = 0;

    virtual long GetFontCount() const = 0;
    /// False for an index that the table cannot have.
    virtual bool SetFontDescription(long index, const TextFont& font) = 0;
    virtual TextFont GetFontDescription(long index) const = 0;

    virtual void AddLetter(const TextLetter& letter) = 0;
    virtual long GetLetterCount() const = 0;
    virtual TextLetter GetLetter(long index) const = 0;
    virtual void SetLetter(long index, const TextLetter& letter) = 0;
    virtual void InsertLetter(long index, const TextLetter& letter) = 0;
    /// Answers how many there were to remove.
    virtual long RemoveLetters(long start, long count) = 0;

    /// Measures every letter.
    virtual void CalculateContext() = 0;
    virtual bool IsContextValid() const = 0;
    virtual long GetCalcLetterCount() const = 0;
    virtual TextCalcLetter GetCalcLetter(long index) const = 0;
    /// Writes pixels as WriteGlyphPixels does.
    virtual bool RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive) = 0;

protected:
    ~ITextProvider() = default;
};

} // namespace IMGEngine
