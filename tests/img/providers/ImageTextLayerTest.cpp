#include "img/providers/ProviderTest.h"

#include "img/engine/ArchiveItem.h"
#include "img/text/TextLayerImpl.h"

namespace IMGObjectsStandard {
namespace {

using namespace IMGEngine;
using ImageText = ProviderTest;

/// The first and the last column with ink between two rows.
std::pair<int, int> InkedColumns(const Support::Picture& picture, int top, int bottom)
{
    std::pair columns(picture.width, -1);
    for (int row = top; row < bottom; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            if (picture.At(column, row).alpha > 0)
                columns = {std::min(columns.first, column), std::max(columns.second, column)};
        }
    }
    return columns;
}

TextLayerImpl LaidOut(const std::string& text, long width)
{
    TextLayerImpl layer(width, 400, 1, 1);
    layer.SetFont(0, {"Arial", 72});
    layer.SetWordWrap(true);
    layer.AddString(text, 0, 0, 0);
    layer.CalculateLayout();
    return layer;
}

TEST_F(ImageText, BreaksLinesAtSpacesOrElseWithinWords)
{
    const TextLayerImpl wrapped = LaidOut("ab cdefg", 250);
    EXPECT_EQ(wrapped.GetLineLetterInfo(1, 0).letter.code, L'c');
    EXPECT_TRUE(wrapped.GetLineInfo(0).endsWithSpace);
    EXPECT_NEAR(wrapped.GetLineInfo(0).left, (1 - wrapped.GetLineInfo(0).width) / 2, 0.01);
    EXPECT_EQ(wrapped.GetWordInfo(1).firstLine, 1);
    EXPECT_EQ(LaidOut("abcdefgh", 250).GetWordInfo(0).lastLine, 1);
    EXPECT_EQ(LaidOut("W", 20).GetLetterInfo(0).lineIndex, 1);

    TextLayerImpl lines = LaidOut("ab\nab", 250);
    lines.TL_MoveCursor(TextLayerImpl::cpLetterIndex, false, 1);
    lines.TL_MoveCursor(TextLayerImpl::cpDownLine, true, 0);
    EXPECT_EQ(lines.GetSelectCount(), 3);
}

TEST_F(ImageText, LoadsWrapsSpreadsAndIsWrittenBack)
{
    const ObjectPtr scene = graph->CreateObject("Scene");
    scene->Parms()["SceneWidth"].SetValue(400);
    scene->Parms()["SceneHeight"].SetValue(200);
    const ObjectPtr original = graph.Add("ImageTextLayer", scene);
    original->Parms()["JustifyHorizontal"].SetValue("tjhSpread");
    original->FindInterface<ITextLayer>()->ReplaceText("Hé HHHHHH");
    const std::string document = graph->WriteToArchiveXMLString(scene).AsString();

    const TestGraph other;
    ASSERT_TRUE(other->ReadFromArchiveXMLString(document));
    auto& layer = static_cast<ImageTextLayer&>(*other->GetObjects("ImageTextLayer").at(0));
    layer.PrepareForQuery();
    EXPECT_EQ(layer.GetText(), "Hé HHHHHH");

    const Support::Picture picture = Fill(layer);
    for (const int top : {0, 100}) {
        EXPECT_LT(InkedColumns(picture, top, top + 100).first, 10);
        EXPECT_GT(InkedColumns(picture, top, top + 100).second, 390);
    }

    ArchiveItem item;
    layer.Serialize(item, adWrite);
    const ArchiveItem& text = item.GetChild("imgTextLayer");
    EXPECT_EQ(text.GetChild("Fonts").GetChild("F0").GetAttributeAsString("N"), "Arial");
    EXPECT_EQ(text.GetChild("Looks").GetChildCount(), 1);
    EXPECT_EQ(text.GetChild("Letters").GetChildCount(), 9);
    EXPECT_EQ(text.GetChild("Letters").GetChild("L1").GetAttributeAsLong("C"), L'é');
}

TEST_F(ImageText, KeepsEditsAndRefusesBadIndices)
{
    const auto layer = Make<ImageTextLayer>(400, 200);
    EXPECT_TRUE(layer->SetLetterValues(0, L'N', -2, -2, 0, 0));
    EXPECT_FALSE(layer->SetLetterValues(4, L'x', -2, -2, 0, 0));
    EXPECT_FALSE(layer->SetLetterValues(-1, L'x', -2, -2, 0, 0));
    layer->MoveCursor("cpLetterIndex", false, 99);
    layer->InsertString(" 日", 0, 0, 0, 0);
    EXPECT_EQ(layer->GetText(), "Next 日");
    layer->DeleteText("dtAll", 0, 0);
    EXPECT_EQ(layer->GetLetterCount(), 1);
}

TEST_F(ImageText, ClipsGlyphsToTheImage)
{
    const auto layer = Make<ImageTextLayer>(400, 200, {{"TextString", "HHHH"}});
    layer->Parms()["Width"].SetValue(130);
    layer->Parms()["Height"].SetValue(20);
    EXPECT_GT(InkedColumns(Fill(*layer), 19, 20).second, 100);
}

} // namespace
} // namespace IMGObjectsStandard
