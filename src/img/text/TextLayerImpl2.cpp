#include "img/text/TextLayerImpl2.h"

#include "base/Assert.h"
#include "img/engine/Object.h"

#include <algorithm>
#include <utility>

namespace IMGEngine {
namespace {

/// A point is a pixel in a layer of this height.
constexpr double kReferenceHeight = 480;

TextFont2 DefaultFont()
{
    return {"Arial", 72};
}

TextFont2 ReadFont(const Object& font)
{
    const auto value = [&](const char* name) -> const Value& { return font.Parms()[name].GetCalcValue(); };
    return {
        .family = value("FontFamily").AsString(),
        .height = int32_t(value("PointsHeight").AsLong()),
        .width = int32_t(value("PointsWidth").AsLong()),
        .italic = value("IsItalic").AsBool(),
        .bold = value("IsBold").AsBool(),
        .underline = value("IsUnderline").AsBool(),
        .strikeout = value("IsStrikeout").AsBool(),
    };
}

/// The line or word at `index`, which starts at this letter if it is new.
template <class Group>
Group& GroupFor(std::vector<Group>& groups, long index, const TextLetterInfo2& letter)
{
    if (index >= std::ssize(groups)) {
        groups.resize(index + 1);
        groups[index] = {.left = letter.left, .top = letter.top, .descent = letter.descent, .valid = letter.valid};
    }
    return groups[index];
}

template <class Group>
void Include(Group& group, const TextLetterInfo2& letter)
{
    ++group.letterCount;
    // The last glyph need not be the rightmost: it may be an accent, or the word may have wrapped.
    group.width = std::max(group.width, letter.left + letter.width - group.left);
    group.height = std::max(group.height, letter.height);
    group.descent = std::max(group.descent, letter.descent);
}

template <class Box>
void Shift(std::vector<Box>& boxes, double x, double y)
{
    for (Box& box : boxes) {
        box.left -= x;
        box.top -= y;
    }
}

} // namespace

std::shared_ptr<TextLayerImpl2> CreateTextLayerImpl2(long width, long height, double pixelAspect, bool /*flag*/)
{
    return std::make_shared<TextLayerImpl2>(width, height, pixelAspect);
}

TextLayerImpl2::TextLayerImpl2(long width, long height, double pixelAspect)
    : TextLayerBase(width, height, pixelAspect)
    , _provider(CreateTextProviderRaster(pixelAspect, height / kReferenceHeight))
{
}

void TextLayerImpl2::SetLayerSize(long width, long height, double pixelAspect)
{
    Change(_width, width);
    Change(_height, height);
    Change(_pixelAspect, pixelAspect);
    _provider->SetPixelAspect(pixelAspect);
    _provider->SetFontScale(height / kReferenceHeight);
}

void TextLayerImpl2::SetSizeMode(const std::string& sizeMode)
{
    if (sizeMode != _sizeMode)
        _viewOffset = 0;
    Change(_sizeMode, sizeMode);
}

void TextLayerImpl2::SetTextLayerSize(double x, double y)
{
    _textLayerSizeX = x;
    _textLayerSizeY = y;
}

bool TextLayerImpl2::SetCurrentFontID(long fontID)
{
    _currentFontID = fontID;
    return true;
}

bool TextLayerImpl2::SetCurrentLookID(long lookID)
{
    _currentLookID = lookID;
    return true;
}

void TextLayerImpl2::DescribeFont(long fontID)
{
    const auto entry = _fontObjects.find(fontID);
    if (const ObjectPtr font = entry != _fontObjects.end() ? entry->second.lock() : nullptr)
        _provider->SetFontDescription(fontID, font->IsKindOf("Font") ? ReadFont(*font) : DefaultFont());
}

void TextLayerImpl2::CalculateLayout()
{
    _viewOffset = _calculatedWidth = _calculatedHeight = 0;
    _letterInfos.clear();
    _lines.clear();
    _words.clear();

    _provider->SetFontDescription(kNoID, DefaultFont());
    for (long i = 0; i < GetFontIDCount(); ++i)
        DescribeFont(GetFontID(i));

    const bool rolls = _sizeMode == tsmRoll;
    const bool crawls = _sizeMode == tsmCrawl;
    const auto overflow = rolls ? TextOverflow::Down : crawls ? TextOverflow::Right : TextOverflow::None;
    _provider->CalculateContext(0, 0, _width, _height, overflow);

    // The provider numbers words by the spaces before them. A word that runs on to the next line, as a long word or
    // text without spaces does, goes on there as a word of its own, so that every word lies on one line. A word hangs
    // from the line where it starts, and the titles centre each line by scaling it: the letters that a word carries
    // on to the next line must be centred with that line, not with the one above.
    int32_t wordIndex = -1;
    int32_t spaces = -1;
    int32_t lineIndex = -1;
    for (long i = 0; i < _provider->GetCalcLetterCount(); ++i) {
        TextLetterInfo2& letter = _letterInfos.emplace_back(_provider->GetCalcLetter(i));
        const bool startsWord = letter.wordIndex != spaces || letter.lineIndex != lineIndex;
        spaces = letter.wordIndex;
        lineIndex = letter.lineIndex;
        letter.wordIndex = startsWord ? ++wordIndex : wordIndex;
        _calculatedWidth = std::max(_calculatedWidth, letter.left + letter.width);
        _calculatedHeight = std::max(_calculatedHeight, letter.top + letter.height);
        AddToLine(i);
        AddToWord(letter);
    }
    MapLettersToInfos();

    _viewTotal = rolls ? _calculatedHeight : crawls ? _calculatedWidth : 0;
    if (_sizeMode == tsmFixed) {
        _calculatedWidth = _textLayerSizeX;
        _calculatedHeight = _textLayerSizeY;
    }
    _isLayoutValid = true;
}

void TextLayerImpl2::AddToLine(long index)
{
    const TextLetterInfo2& letter = _letterInfos[index];
    TextLineInfo2& line = GroupFor(_lines, letter.lineIndex, letter);
    if (line.letterCount == 0 && index > 0) {
        line.firstLetter = int32_t(index);
        const TextLetterInfo2& previous = _letterInfos[index - 1];
        _lines[previous.lineIndex].endsWithBreak = previous.isLineBreak;
        _lines[previous.lineIndex].endsWithSpace = previous.isSpace && !previous.isLineBreak;
    }

    if (letter.descent > line.descent)
        line.maxDescent = letter.descent;
    if (letter.isSpace)
        ++line.spaceCount;
    Include(line, letter);
}

void TextLayerImpl2::AddToWord(const TextLetterInfo2& letter)
{
    TextWordInfo2& word = GroupFor(_words, letter.wordIndex, letter);
    if (word.letterCount == 0)
        word.firstLine = letter.lineIndex;
    word.lastLine = letter.lineIndex;
    Include(word, letter);
}

void TextLayerImpl2::MapLettersToInfos()
{
    constexpr long kNone = -1;
    _infoOfLetter.assign(GetLetterCount(), kNone);
    for (long i = GetLetterInfoCount() - 1; i >= 0; --i)
        _infoOfLetter[_letterInfos[i].letterIndex] = i;

    long previous = 0;
    for (long& info : _infoOfLetter)
        previous = info = info == kNone ? previous : info;
}

void TextLayerImpl2::CalculateNewOffset(double offset)
{
    const double delta = offset - std::exchange(_viewOffset, offset);
    const double x = _sizeMode == tsmCrawl ? delta : 0;
    const double y = _sizeMode == tsmRoll ? delta : 0;
    if (x == 0 && y == 0)
        return;
    Shift(_lines, x, y);
    Shift(_words, x, y);
    Shift(_letterInfos, x, y);
}

const TextLetterInfo2& TextLayerImpl2::GetLetterInfo(long index) const
{
    static constexpr TextLetterInfo2 kNoLetter;
    return _letterInfos.empty() ? kNoLetter : _letterInfos[std::clamp(index, 0L, GetLetterInfoCount() - 1)];
}

const TextLetterInfo2& TextLayerImpl2::GetInfoOfLetter(long letterIndex) const
{
    if (_infoOfLetter.empty())
        return GetLetterInfo(0);
    return GetLetterInfo(_infoOfLetter[std::clamp(letterIndex, 0L, std::ssize(_infoOfLetter) - 1)]);
}

const TextLineInfo2& TextLayerImpl2::GetLineInfo(long lineIndex) const
{
    KIV_ASSERT(lineIndex >= 0 && lineIndex < static_cast<long>(_lines.size()));
    return _lines[lineIndex];
}

const TextWordInfo2& TextLayerImpl2::GetWordInfo(long wordIndex) const
{
    KIV_ASSERT(wordIndex >= 0 && wordIndex < static_cast<long>(_words.size()));
    return _words[wordIndex];
}

TextLetterInfo2 TextLayerImpl2::CalcSingleLetter(const TextLetter2& letter)
{
    DescribeFont(letter.fontID);
    const TextLetterMetrics2 metrics = _provider->CalcSingleLetter(letter);
    return {
        .glyph = letter.code,
        .fontID = letter.fontID,
        .lookID = letter.lookID,
        .kerning = letter.kerning,
        .leading = letter.leading,
        .pixelWidth = metrics.pixelWidth,
        .pixelHeight = metrics.pixelHeight,
        .shapeID = ShapeID2::ForGlyph(_provider->GetFontDescription(letter.fontID), letter.code),
    };
}

bool TextLayerImpl2::RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive,
                                       double size, double blur) const
{
    return _provider->RenderLetterShape(index, destination, bytesPerPixel, rowBytes, additive, size, blur);
}

bool TextLayerImpl2::RenderUniqueShapeID(ShapeID2 shapeID, void* destination, long bytesPerPixel, long rowBytes,
                                         bool additive, double size, double blur) const
{
    const std::optional<long> index = FindShape(shapeID);
    return index && RenderLetterShape(*index, destination, bytesPerPixel, rowBytes, additive, size, blur);
}

ShapeData TextLayerImpl2::RenderUniqueShapeID(ShapeID2 shapeID, double size, double blur) const
{
    const std::optional<long> index = FindShape(shapeID);
    return index ? _provider->RenderLetterGeometry(*index, shapeID, size, blur) : ShapeData();
}

/// Ids hold a hash and part of the height, so a crafted document can give glyphs of two sizes one id. Such a shape
/// is not drawn, since the caller may have made room for the smaller.
std::optional<long> TextLayerImpl2::FindShape(ShapeID2 shapeID) const
{
    const auto hasShape = [&](const TextLetterInfo2& letter) { return letter.shapeID.first == shapeID.first; };
    const auto first = std::ranges::find_if(_letterInfos, hasShape);
    const auto collides = [&](const TextLetterInfo2& letter) {
        return hasShape(letter) && (letter.pixelWidth != first->pixelWidth || letter.pixelHeight != first->pixelHeight);
    };
    if (first == _letterInfos.end() || std::any_of(first, _letterInfos.end(), collides))
        return std::nullopt;
    return first - _letterInfos.begin();
}

} // namespace IMGEngine
