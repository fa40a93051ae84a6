#include "img/text/TextLayout.h"

#include "img/text/TextLineBreaker.h"

#include <algorithm>

namespace IMGEngine {
namespace {

using Names = TextLayerBase;

/// A line that is set against an edge must not vanish for a rounding error.
constexpr double kEdgeTolerance = 1e-9;

struct Spacing {
    double offset = 0;
    double afterLetter = 0;
    double afterSpace = 0;
};

Spacing SpacingOf(const TextLineInfo& line, const std::string& justify)
{
    const double slack = 1 - line.width;
    const auto share = [&](long gaps) {
        gaps -= line.endsWithSpace ? 1 : 0;
        return gaps >= 1 ? slack / gaps : 0;
    };

    if (justify == Names::tjhCenter)
        return {.offset = slack / 2};
    if (justify == Names::tjhRight)
        return {.offset = slack};
    if (justify == Names::tjhSpread || (justify == Names::tjhFull && !line.endsWithBreak))
        return {.afterLetter = share(line.letterCount - 1)};
    if (justify == Names::tjhSpreadWS || (justify == Names::tjhFullWS && !line.endsWithBreak))
        return {.afterSpace = share(line.spaceCount)};
    return {};
}

/// How far below the line's top the letter's top lies.
double DropOf(const TextLetterInfo& letter, const TextLineInfo& line, const std::string& alignment)
{
    if (alignment == Names::tcaBottom)
        return line.height - letter.height;
    if (alignment == Names::tcaCenter)
        return (line.height - letter.height) / 2;
    if (alignment == Names::tcaBaseline)
        return (line.height - line.descent) - (letter.height - letter.descent);
    return 0;
}

} // namespace

TextLayout TextLayout::Calculate(const ITextProvider& provider, long width, long height,
                                 const TextLayerBase::Settings& settings)
{
    TextLayout layout = TextLineBreaker(provider, width, height, settings).Run();
    layout.Justify(settings);
    for (size_t i = 0; i < layout.lines.size(); ++i)
        layout.FitBox(layout.lines[i], layout.lineLetterIndices[i], true);
    for (size_t i = 0; i < layout.words.size(); ++i)
        layout.FitBox(layout.words[i], layout.wordLetterIndices[i], false);
    return layout;
}

void TextLayout::Justify(const TextLayerBase::Settings& settings)
{
    double slack = 1;
    for (const TextLineInfo& line : lines)
        slack -= line.height + settings.percentLeading;

    const std::string& justify = settings.justifyVertical;
    const double offset = justify == Names::tjvCenter ? slack / 2 : justify == Names::tjvBottom ? slack : 0;
    const double gap = justify == Names::tjvFull && lines.size() > 1 ? slack / (lines.size() - 1) : 0;
    for (size_t i = 0; i < lines.size(); ++i)
        JustifyLine(i, offset + i * gap, settings);
}

void TextLayout::JustifyLine(size_t lineIndex, double shiftY, const TextLayerBase::Settings& settings)
{
    const TextLineInfo& line = lines[lineIndex];
    const Spacing spacing = SpacingOf(line, settings.justifyHorizontal);
    double shiftX = spacing.offset;
    for (const long index : lineLetterIndices[lineIndex]) {
        TextLetterInfo& letter = letters[index];
        letter.left += shiftX;
        letter.top += shiftY + DropOf(letter, line, settings.characterAlignment);
        letter.visible = letter.top >= -kEdgeTolerance && letter.top + letter.height <= 1 + kEdgeTolerance;
        shiftX += spacing.afterLetter + (letter.isSpace ? spacing.afterSpace : 0);
    }
}

void TextLayout::FitBox(TextBox& box, const std::vector<long>& indices, bool countsInnerSpaces) const
{
    box.left = box.top = 1;
    box.width = box.height = 0;
    for (const long index : indices) {
        const TextLetterInfo& letter = letters[index];
        const bool isBlank = letter.isSpace || letter.isLineBreak;
        box.visible = box.visible && letter.visible;
        if (!isBlank || (countsInnerSpaces && index != indices.back()))
            box.width += letter.width;
        if (!isBlank) {
            box.left = std::min(box.left, letter.left);
            box.top = std::min(box.top, letter.top);
            box.height = std::max(box.height, letter.height);
        }
    }
}

} // namespace IMGEngine
