#include "img/text/TextLayerImpl2.h"

#include <gmock/gmock.h>
#include <numeric>
#include <set>

namespace IMGEngine {
namespace {

using Layer = TextLayerImpl2;
using Pixels = std::vector<uint8_t>;

Layer LaidOut(const std::string& text, const char* sizeMode = Layer::tsmAuto, long width = 720, long height = 480)
{
    Layer layer(width, height, 1);
    layer.SetSizeMode(sizeMode);
    layer.AddString(text, -1, -1, 0, 0);
    layer.CalculateLayout();
    return layer;
}

Pixels Draw(const Layer& layer, long index)
{
    const TextLetterInfo2& letter = layer.GetLetterInfo(index);
    Pixels pixels(letter.pixelWidth * letter.pixelHeight);
    EXPECT_TRUE(layer.RenderUniqueShapeID(letter.shapeID, pixels.data(), 1, letter.pixelWidth, false, 0, 0));
    return pixels;
}

long Ink(const Pixels& pixels)
{
    return std::accumulate(pixels.begin(), pixels.end(), 0L);
}

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

TEST(TextLayout, GroupsLettersIntoWordsAndLines)
{
    const Layer words = LaidOut("ffi c");
    ASSERT_EQ(words.GetLetterInfoCount(), 5);
    ASSERT_EQ(words.GetLineInfoCount(), 1);
    ASSERT_EQ(words.GetWordInfoCount(), 2);
    EXPECT_EQ(words.GetLineInfo(0).spaceCount, 1);
    EXPECT_EQ(words.GetWordInfo(0).letterCount, 4);
    EXPECT_NEAR(words.GetWordInfo(1).width, words.GetLetterInfo(4).width, 1e-12);

    const Layer lines = LaidOut("a\n\nb");
    ASSERT_EQ(lines.GetLineInfoCount(), 3);
    ASSERT_EQ(lines.GetLetterInfoCount(), 4);
    EXPECT_TRUE(lines.GetLetterInfo(1).isLineBreak && lines.GetLetterInfo(2).isLineBreak);
    EXPECT_TRUE(lines.GetLineInfo(1).endsWithBreak);
    EXPECT_FALSE(lines.GetLineInfo(2).endsWithBreak);
    EXPECT_EQ(Ink(Draw(lines, 1)), 0);

    EXPECT_EQ(LaidOut("a\r\nb").GetLetterInfoCount(), 4);
    EXPECT_TRUE(LaidOut(Repeat("word ", 8)).GetLineInfo(0).endsWithSpace);
    EXPECT_GT(LaidOut(Repeat("日本語", 6)).GetLineInfoCount(), 1);
    EXPECT_EQ(LaidOut("").GetCalculatedWidth(), 0);
    EXPECT_EQ(LaidOut("", Layer::tsmFixed).GetCalculatedWidth(), 1);
}

TEST(TextLayout, DrawsEachGlyphInTheFaceThatShapedIt)
{
    const Layer layer = LaidOut("A日本語");
    std::set<Pixels> shapes;
    for (long i = 0; i < 4; ++i) {
        const Pixels before = Draw(layer, i);
        EXPECT_GT(Ink(before), 100 * 255);
        LaidOut("שלום");
        EXPECT_EQ(Draw(layer, i), before);
        shapes.insert(before);
    }
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_NE(uint32_t(layer.GetLetterInfo(0).shapeID.first), uint32_t(layer.GetLetterInfo(1).shapeID.first));
    EXPECT_FALSE(layer.RenderUniqueShapeID({1, 0}, nullptr, 1, 1, false, 0, 0));
}

TEST(TextLayout, ShapesRightToLeftScripts)
{
    const Layer hebrew = LaidOut("שלום");
    EXPECT_GT(hebrew.GetInfoOfLetter(0).left, hebrew.GetInfoOfLetter(3).left);
    EXPECT_LT(hebrew.GetCalculatedWidth(), 0.4);

    const Layer joined = LaidOut("ععع");
    const std::set forms{LaidOut("ع").GetLetterInfo(0).glyph, joined.GetInfoOfLetter(0).glyph,
                         joined.GetInfoOfLetter(1).glyph, joined.GetInfoOfLetter(2).glyph};
    EXPECT_EQ(forms.size(), 4u);
}

TEST(TextLayout, KeepsTheTextWhateverItsGlyphs)
{
    for (const char* text : {"A日本語", "لا سلام", "हिन्दी", "a\n\nb", "x😀𐐀y"})
        EXPECT_EQ(LaidOut(text).GetSimpleText(), text);

    Layer layer = LaidOut("ab");
    layer.InsertLetter(1, {.code = 0xD800});
    layer.InsertLetter(1, {.code = -5});
    layer.CalculateLayout();
    EXPECT_EQ(layer.GetLetterInfoCount(), 4);
    EXPECT_EQ(layer.GetSimpleText(), "a\uFFFD\uFFFDb");
}

TEST(TextLayout, ScalesGlyphsWithTheHeightOfTheLayer)
{
    const double small = LaidOut("H").GetLetterInfo(0).height * 480;
    EXPECT_NEAR(LaidOut("H", Layer::tsmAuto, 1280, 720).GetLetterInfo(0).height * 720, 1.5 * small, 0.1);
}

TEST(TextLayout, FindsFacesByPostScriptNameAndAlias)
{
    const auto inkOf = [](const std::string& name) {
        const auto provider = CreateTextProviderRaster(1, 1);
        provider->SetFontDescription(5, {name, 72});
        provider->AddLetter({L'H', 5});
        provider->CalculateContext(0, 0, 720, 480, TextOverflow::None);
        const TextLetterInfo2 letter = provider->GetCalcLetter(0);
        Pixels pixels(letter.pixelWidth * letter.pixelHeight);
        provider->RenderLetterShape(0, pixels.data(), 1, letter.pixelWidth, false, 0, 0);
        return Ink(pixels);
    };
    EXPECT_EQ(inkOf("ArialMT"), inkOf("Liberation Sans"));
    EXPECT_EQ(inkOf("Arial-BoldMT"), inkOf("LiberationSans-Bold"));
    EXPECT_GT(inkOf("Arial-BoldMT"), inkOf("Arial") * 1.2);
    EXPECT_GT(inkOf("no such \xFF face"), 0);
}

TEST(TextLayout, RollsAndCrawlsTextThatDoesNotFit)
{
    const std::string credits = Repeat("Name\n", 29) + "Last";
    const Layer cut = LaidOut(credits);
    EXPECT_LT(cut.GetLineInfoCount(), 7);
    EXPECT_LE(cut.GetCalculatedHeight(), 1);

    Layer roll = LaidOut(credits, Layer::tsmRoll);
    ASSERT_EQ(roll.GetLineInfoCount(), 30);
    EXPECT_EQ(roll.GetViewTotal(), roll.GetCalculatedHeight());
    const double top = roll.GetLineInfo(29).top;
    roll.CalculateNewOffset(0.25);
    roll.CalculateNewOffset(0.5);
    EXPECT_DOUBLE_EQ(roll.GetLineInfo(29).top, top - 0.5);

    Layer crawl = LaidOut(Repeat("news ", 20), Layer::tsmCrawl);
    EXPECT_EQ(crawl.GetLineInfoCount(), 1);
    EXPECT_GT(crawl.GetViewTotal(), 3);
    crawl.CalculateNewOffset(2);
    EXPECT_DOUBLE_EQ(crawl.GetLetterInfo(0).left, crawl.GetLetterInfo(0).layoutLeft - 2);
}

TEST(TextEditing, MovesTheCursorByLetters)
{
    const struct {
        const char* text;
        long from;
        const char* how;
        long to; ///< -1 when the move is refused.
    } moves[] = {
        {"ab cd\nab", 0, Layer::cpEndLayer, 8},  {"ab cd\nab", 1, Layer::cpEndLine, 6},
        {"ab cd\nab", 8, Layer::cpStartLine, 6}, {"ab cd\nab", 1, Layer::cpDownLine, 7},
        {"ab cd\nab", 7, Layer::cpUpLine, 1},    {"ab cd\nab", 1, Layer::cpUpLine, -1},
        {"ab cd\nab", 4, Layer::cpLeftWord, 3},  {"ab cd\nab", 3, Layer::cpLeftWord, 0},
        {"ab cd\nab", 0, Layer::cpRightWord, 3}, {"ab cd\nab", 7, Layer::cpRightLetter, 8},
        {"ab", 2, Layer::cpRightLetter, -1},     {"ab", 99, Layer::cpLeftLetter, 1},
        {"لا لا\nab", 0, Layer::cpEndLine, 6},   {"", 0, Layer::cpEndLayer, -1},
    };
    for (const auto& move : moves) {
        Layer layer = LaidOut(move.text);
        layer.SetCursor(move.from);
        EXPECT_EQ(layer.TL_MoveCursor(move.how, false, 0) ? layer.GetCursor() : -1, move.to) << move.how << move.from;
    }
}

TEST(TextEditing, SelectsDeletesAndTypesUpToTheEnd)
{
    Layer layer = LaidOut("héllo");
    layer.SetCursor(3);
    layer.TL_MoveCursor(Layer::cpRightLetter, true, 0);
    layer.TL_MoveCursor(Layer::cpRightLetter, true, 0);
    EXPECT_EQ(layer.GetSelectCount(), 2);
    EXPECT_TRUE(layer.TL_DeleteText(Layer::dtSelected, 0, 0));
    layer.SetCurrentLookID(7);
    layer.TL_InsertLetter(L'!', -1, -1, 0, 0);
    EXPECT_EQ(layer.TL_GetText(), "hél!");
    EXPECT_TRUE(layer.IsLookIDInUse(7));

    EXPECT_FALSE(layer.TL_DeleteText(Layer::dtRightChar, 0, 0));
    layer.SetCursor(3);
    EXPECT_TRUE(layer.TL_DeleteText(Layer::dtRightChar, 0, 0));
    EXPECT_TRUE(layer.TL_DeleteText(Layer::dtLeftChar, 0, 0));
    EXPECT_EQ(layer.TL_GetText(), "hé");
    EXPECT_FALSE(layer.IsLookIDInUse(7));
    EXPECT_TRUE(layer.TL_DeleteText(Layer::dtAll, 0, 0));
    EXPECT_FALSE(layer.TL_DeleteText(Layer::dtAll, 0, 0));
}

} // namespace
} // namespace IMGEngine
