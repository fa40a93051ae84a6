#include "img/text/TextProviderCells.h"

#include "img/text/GlyphPixels.h"
#include "platform/text/Characters.h"

#include <algorithm>
#include <cmath>

namespace IMGEngine {
namespace {

// Indices and aspects come from documents; these bounds keep them from asking for any amount of memory.
constexpr long kMostFonts = 4096;
constexpr double kMostStretch = 4;

double StretchFor(double pixelAspect)
{
    return pixelAspect > 0 ? std::clamp(1 / pixelAspect, 1 / kMostStretch, kMostStretch) : 1;
}

} // namespace

TextProviderCells::TextProviderCells(double pixelAspect, double fontScale)
    : _stretch(StretchFor(pixelAspect))
    , _fontScale(fontScale)
{
}

void TextProviderCells::ClearLists()
{
    _fonts.clear();
    _letters = {TextLetter()};
    _isContextValid = false;
}

void TextProviderCells::SetPixelAspect(long numerator, long denominator)
{
    _stretch = StretchFor(double(numerator) / denominator);
    _isContextValid = false;
}

void TextProviderCells::SetFontScale(double fontScale)
{
    _fontScale = fontScale;
    _isContextValid = false;
}

bool TextProviderCells::SetFontDescription(long index, const TextFont& font)
{
    if (index < 0 || index >= kMostFonts)
        return false;
    if (font != GetFontDescription(index))
        _isContextValid = false;
    _fonts.resize(std::max(GetFontCount(), index + 1));
    _fonts[index] = font;
    return true;
}

TextFont TextProviderCells::GetFontDescription(long index) const
{
    return index >= 0 && index < GetFontCount() ? _fonts[index] : TextFont();
}

void TextProviderCells::SetLetter(long index, const TextLetter& letter)
{
    _letters.at(index) = letter;
    _isContextValid = false;
}

void TextProviderCells::InsertLetter(long index, const TextLetter& letter)
{
    _letters.insert(_letters.begin() + std::clamp(index, 0L, GetLetterCount() - 1), letter);
    _isContextValid = false;
}

long TextProviderCells::RemoveLetters(long start, long count)
{
    const long removed = start < 0 ? 0 : std::min(count, GetLetterCount() - 1 - start);
    if (removed <= 0)
        return 0;
    _letters.erase(_letters.begin() + start, _letters.begin() + start + removed);
    _isContextValid = false;
    return removed;
}

void TextProviderCells::CalculateContext()
{
    if (_isContextValid)
        return;
    _cells.clear();
    long font = 0;
    for (const TextLetter& letter : _letters) {
        // The end letter is as high as the one before it, and so leaves the last line as it is.
        if (letter.code != 0)
            font = letter.font;
        // A letter without a font of its own is set in the first.
        const TextFont description = GetFontDescription(font);
        _cells.push_back(Measure(letter, description.name.empty() ? GetFontDescription(0) : description));
    }
    _isContextValid = true;
}

TextProviderCells::Cell TextProviderCells::Measure(const TextLetter& letter, const TextFont& font) const
{
    Cell cell{{letter}};
    TextCalcLetter& metrics = cell.metrics;
    metrics.lineBreak = letter.code == L'\r' || letter.code == L'\n';
    // As a space, the end letter takes no part in spreading a line.
    metrics.wordBreak = letter.code == 0 || Platform::IsWhiteSpace(letter.code);
    const bool hasWidth = letter.code != 0 && !metrics.lineBreak;

    const Platform::TextSpan span{{hasWidth ? letter.code : L' '},
                                  {font.name, font.height * _fontScale, font.bold, font.italic}};
    const std::vector<Platform::TypesetLine> lines = Platform::Typeset({&span, 1});
    if (lines.empty())
        return cell;
    const Platform::TypesetLine& line = lines.front();
    metrics.descent = std::lround(line.descent);
    metrics.letterHeight = std::lround(line.ascent) + metrics.descent;
    if (!hasWidth)
        return cell;

    double advance = 0, inkLeft = 0, inkRight = 0;
    for (const Platform::PlacedGlyph& glyph : line.glyphs) {
        const Base::Rect ink = glyph.face->InkBounds(glyph.index);
        advance += glyph.advance;
        inkLeft = std::min(inkLeft, glyph.origin.x + ink.x);
        inkRight = std::max(inkRight, glyph.origin.x + ink.MaxX());
    }

    // The box is as wide as the advance, which keeps wrapped lines exact. It starts early where the ink does.
    metrics.spaceBefore = long(std::floor(inkLeft * _stretch));
    metrics.boxWidth = std::lround(advance * _stretch);
    metrics.spaceAfter = -metrics.spaceBefore;
    metrics.bitmapWidth = long(std::ceil(inkRight * _stretch)) - metrics.spaceBefore;
    metrics.bitmapHeight = metrics.letterHeight;

    cell.glyphs = line.glyphs;
    for (Platform::PlacedGlyph& glyph : cell.glyphs) {
        glyph.origin.x = glyph.origin.x * _stretch - metrics.spaceBefore;
        glyph.origin.y += std::round(line.ascent) - line.ascent;
    }
    return cell;
}

bool TextProviderCells::RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes,
                                          bool additive)
{
    const Cell& cell = _cells.at(index);
    _raster.Reset(cell.metrics.bitmapWidth, cell.metrics.bitmapHeight);
    for (const Platform::PlacedGlyph& glyph : cell.glyphs)
        glyph.face->Draw(glyph.index, glyph.origin, _raster, _stretch);
    WriteGlyphPixels(_raster, destination, bytesPerPixel, rowBytes, additive);
    return true;
}

} // namespace IMGEngine
