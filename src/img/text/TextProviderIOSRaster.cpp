#include "img/text/TextProviderIOSRaster.h"

#include "base/Assert.h"
#include "img/text/GlyphPixels.h"
#include "platform/text/Characters.h"

#include <algorithm>
#include <utility>

namespace IMGEngine {
namespace {

/// The blank pixels on each side of a glyph's ink.
constexpr int kBorder = 1;

long IDAt(const std::set<long>& ids, long index)
{
    return index >= 0 && index < std::ssize(ids) ? *std::next(ids.begin(), index) : ITextProvider2::kPastLastID;
}

std::set<long> CollectIDs(const std::vector<TextLetter2>& letters, int32_t TextLetter2::*id)
{
    std::set<long> ids;
    for (const TextLetter2& letter : letters) {
        if (letter.code != 0)
            ids.insert(letter.*id);
    }
    return ids;
}

} // namespace

std::shared_ptr<ITextProvider2> CreateTextProviderRaster(double pixelAspect, double fontScale)
{
    return std::make_shared<TextProviderIOSRaster>(pixelAspect, fontScale);
}

TextProviderIOSRaster::TextProviderIOSRaster(double pixelAspect, double fontScale)
    : _pixelAspect(pixelAspect)
    , _fontScale(fontScale)
{
}

void TextProviderIOSRaster::ClearLists()
{
    _fonts.clear();
    _fontIDs.clear();
    _lookIDs.clear();
    _letters = {TextLetter2()};
}

long TextProviderIOSRaster::GetFontID(long index) const
{
    return IDAt(_fontIDs, index);
}

bool TextProviderIOSRaster::SetFontDescription(long fontID, const TextFont2& font)
{
    _fonts[fontID] = font;
    return true;
}

TextFont2 TextProviderIOSRaster::GetFontDescription(long fontID) const
{
    const auto font = _fonts.find(fontID);
    return font != _fonts.end() ? font->second : TextFont2();
}

long TextProviderIOSRaster::GetLookID(long index) const
{
    return IDAt(_lookIDs, index);
}

TextLetter2 TextProviderIOSRaster::GetLetter(long index) const
{
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_letters.size()));
    return _letters[index];
}

void TextProviderIOSRaster::SetLetter(long index, const TextLetter2& letter)
{
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_letters.size() - 1));
    const TextLetter2 old = std::exchange(_letters[index], letter);
    if (old.fontID != letter.fontID)
        CalculateFontIDs();
    if (old.lookID != letter.lookID)
        CalculateLookIDs();
}

void TextProviderIOSRaster::InsertLetter(long index, const TextLetter2& letter)
{
    KIV_ASSERT(index >= 0);
    _letters.insert(_letters.begin() + std::min(index, GetLetterCount()), letter);
    _fontIDs.insert(letter.fontID);
    _lookIDs.insert(letter.lookID);
}

long TextProviderIOSRaster::RemoveLetters(long start, long count)
{
    if (start < 0 || start >= GetLetterCount() || count <= 0)
        return 0;
    count = std::min(count, GetLetterCount() - start);
    _letters.erase(_letters.begin() + start, _letters.begin() + start + count);
    CalculateFontIDs();
    CalculateLookIDs();
    return count;
}

void TextProviderIOSRaster::CalculateFontIDs()
{
    _fontIDs = CollectIDs(_letters, &TextLetter2::fontID);
}

void TextProviderIOSRaster::CalculateLookIDs()
{
    _lookIDs = CollectIDs(_letters, &TextLetter2::lookID);
}

void TextProviderIOSRaster::CalculateContext(long x, long y, long width, long height, TextOverflow overflow)
{
    _calcLetters.clear();
    const Base::Rect frame{double(x), double(y), double(width), double(height)};
    if (frame.IsEmpty())
        return;

    Platform::TextFrame limits;
    if (overflow != TextOverflow::Right)
        limits.width = frame.width;
    if (overflow != TextOverflow::Down)
        limits.height = frame.height;

    int32_t lineIndex = 0;
    int32_t wordIndex = 0;
    for (const Platform::TypesetLine& line : Platform::Typeset(FontRuns(), limits)) {
        for (const Platform::PlacedGlyph& glyph : line.glyphs) {
            TextLetterInfo2 info = Describe(glyph, frame);
            info.lineIndex = lineIndex;
            info.wordIndex = info.isSpace ? wordIndex++ : wordIndex;
            _calcLetters.push_back({info, glyph.face});
        }
        ++lineIndex;
    }
}

std::vector<Platform::TextSpan> TextProviderIOSRaster::FontRuns() const
{
    std::vector<Platform::TextSpan> runs;
    for (size_t i = 0; _letters[i].code != 0; ++i) {
        if (i == 0 || _letters[i].fontID != _letters[i - 1].fontID) {
            const TextFont2 font = GetFontDescription(_letters[i].fontID);
            runs.push_back({.font = {font.family, font.height * _fontScale}});
        }
        runs.back().text += _letters[i].code;
    }
    return runs;
}

TextLetterInfo2 TextProviderIOSRaster::Describe(const Platform::PlacedGlyph& glyph, const Base::Rect& frame) const
{
    const TextLetter2& letter = _letters[glyph.letterIndex];
    const Base::Rect ink = glyph.face->InkBounds(glyph.index);

    // Equal glyph indices of two faces are different shapes.
    TextFont2 font = GetFontDescription(letter.fontID);
    if (glyph.isFallback)
        font.family = glyph.face->Name();

    const double left = (frame.x + glyph.origin.x + ink.x - kBorder) / frame.width;
    const int32_t pixelWidth = int32_t(ink.width) + 2 * kBorder;
    const int32_t pixelHeight = int32_t(ink.height) + 2 * kBorder;
    return {
        .left = left,
        .top = (frame.y + glyph.origin.y + ink.y + kBorder) / frame.height,
        .width = ink.width / frame.width,
        .height = ink.height / frame.height,
        .descent = glyph.face->Descent() / frame.height,
        .layoutLeft = left,
        .glyph = int32_t(glyph.index),
        .fontID = letter.fontID,
        .lookID = letter.lookID,
        .kerning = letter.kerning,
        .leading = letter.leading,
        .letterIndex = int32_t(glyph.letterIndex),
        .runIndex = glyph.runIndex,
        .pixelWidth = pixelWidth,
        .pixelHeight = pixelHeight,
        .shapeID = ShapeID2::ForGlyph(font, glyph.index),
        .isSpace = Platform::IsWhiteSpace(letter.code),
        .isLineBreak = letter.code == L'\r' || letter.code == L'\n',
        .boxWidth = pixelWidth / frame.width,
        .boxHeight = pixelHeight / frame.height,
    };
}

const TextProviderIOSRaster::CalcLetter& TextProviderIOSRaster::CalcLetterAt(long index) const
{
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_calcLetters.size()));
    return _calcLetters[index];
}

bool TextProviderIOSRaster::RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes,
                                              bool additive, double /*size*/, double /*blur*/)
{
    const auto& [info, face] = CalcLetterAt(index);
    if (info.glyph == 0 || info.isLineBreak)
        return true;

    // The ink sits in the lower left corner of its box, inside the border.
    const Base::Rect ink = face->InkBounds(info.glyph);
    _raster.Reset(info.pixelWidth, info.pixelHeight);
    face->Draw(info.glyph, {kBorder - ink.x, info.pixelHeight - kBorder - ink.MaxY()}, _raster);
    WriteGlyphPixels(_raster, destination, bytesPerPixel, rowBytes, additive);
    return true;
}

} // namespace IMGEngine
