#include "img/text/TextLineBreaker.h"

#include "img/text/ShapeID2.h"
#include "img/text/TextFont2.h"

#include <algorithm>

namespace IMGEngine {
namespace {

uint64_t ShapeKeyOf(const TextFont& font, wchar_t code)
{
    const TextFont2 shape{font.name, int32_t(font.height), 0, font.italic, font.bold, font.underline, font.strikeout};
    return ShapeID2::ForGlyph(shape, code).first;
}

void RaiseTo(TextBox& box, const TextBox& letter)
{
    box.height = std::max(box.height, letter.height);
    box.descent = std::max(box.descent, letter.descent);
}

} // namespace

TextLineBreaker::TextLineBreaker(const ITextProvider& provider, long width, long height,
                                 const TextLayerBase::Settings& settings)
    : _provider(provider)
    , _width(std::max(width, 1L))
    , _height(std::max(height, 1L))
    , _settings(settings)
{
}

TextLayout TextLineBreaker::Run() &&
{
    OpenLine(0);
    OpenWord();
    while (std::ssize(_layout.letters) < _provider.GetCalcLetterCount()) {
        const TextCalcLetter letter = _provider.GetCalcLetter(std::ssize(_layout.letters));
        if (!letter.lineBreak && Line().width + AdvanceOf(letter) > 1) {
            const auto space = _settings.wordWrap && !letter.wordBreak ? LastSpaceOfLine() : std::nullopt;
            if (space) {
                WrapAfter(*space);
                continue;
            }
            BreakLine();
        }
        Place(letter);
    }

    Word().lastLine = LineIndex();
    if (Word().letterCount == 0) {
        _layout.words.pop_back();
        _layout.wordLetterIndices.pop_back();
    }
    if (Line().letterCount == 0) {
        _layout.lines.pop_back();
        _layout.lineLetterIndices.pop_back();
    }
    return std::move(_layout);
}

double TextLineBreaker::AdvanceOf(const TextCalcLetter& letter) const
{
    return (letter.spaceBefore + letter.boxWidth + letter.spaceAfter) / _width;
}

std::optional<long> TextLineBreaker::LastSpaceOfLine() const
{
    const std::vector<long>& indices = _layout.lineLetterIndices.back();
    const auto space =
        std::find_if(indices.rbegin(), indices.rend(), [&](long i) { return _layout.letters[i].isSpace; });
    return space != indices.rend() ? std::optional(*space) : std::nullopt;
}

/// Takes back the unfinished word, to be placed again on a new line. The space stays, but not in the line's width.
void TextLineBreaker::WrapAfter(long space)
{
    while (std::ssize(_layout.letters) > space + 1) {
        Line().width -= _layout.letters.back().width;
        --Line().letterCount;
        _layout.letters.pop_back();
        _layout.lineLetterIndices.back().pop_back();
    }
    Line().width -= _layout.letters.back().width;
    Line().endsWithSpace = true;

    Word() = {};
    _layout.wordLetterIndices.back().clear();
    CloseLine();
}

void TextLineBreaker::BreakLine()
{
    if (Line().endsWithSpace)
        Line().width -= _previousAdvance;
    CloseLine();
}

void TextLineBreaker::Place(const TextCalcLetter& letter)
{
    const long index = std::ssize(_layout.letters);
    const TextBox box{
        .left = Line().width + letter.spaceBefore / _width,
        .top = Line().top,
        .width = letter.boxWidth / _width,
        .height = letter.letterHeight / _height,
        .descent = letter.descent / _height,
    };
    _layout.letters.push_back({box, letter, index, std::ssize(_layout.words) - 1, LineIndex(), letter.bitmapWidth,
                               letter.bitmapHeight, ShapeKeyOf(_provider.GetFontDescription(letter.font), letter.code),
                               letter.wordBreak, letter.lineBreak});
    _layout.lineLetterIndices.back().push_back(index);
    _layout.wordLetterIndices.back().push_back(index);
    RaiseTo(Line(), box);
    RaiseTo(Word(), box);

    _previousAdvance = AdvanceOf(letter);
    Line().endsWithSpace = letter.wordBreak && !letter.lineBreak;
    Line().endsWithBreak = letter.lineBreak;
    if (!letter.lineBreak) {
        Line().width += _previousAdvance;
        ++Line().letterCount;
        Line().spaceCount += letter.wordBreak ? 1 : 0;
        ++Word().letterCount;
    }
    if (letter.wordBreak)
        CloseWord();
    if (letter.lineBreak)
        CloseLine();
}

void TextLineBreaker::OpenLine(double top)
{
    _layout.lines.emplace_back().top = top;
    _layout.lineLetterIndices.emplace_back();
}

void TextLineBreaker::OpenWord()
{
    _layout.words.emplace_back().firstLine = LineIndex();
    _layout.wordLetterIndices.emplace_back();
}

void TextLineBreaker::CloseLine()
{
    OpenLine(Line().top + Line().height + _settings.percentLeading);
    if (Word().letterCount == 0)
        Word().firstLine = LineIndex();
}

void TextLineBreaker::CloseWord()
{
    Word().lastLine = LineIndex();
    OpenWord();
}

} // namespace IMGEngine
