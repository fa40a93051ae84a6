#include "img/titler/TitleStage.h"

namespace IMGObjectsStandard {
namespace {

using namespace testing;

class TextLayerTest : public TitleStage {
protected:
    static std::vector<long> LooksOfLetters(const ObjectPtr& layer)
    {
        std::vector<long> looks;
        wchar_t code;
        long fontID, lookID, kerning, leading;
        while (Text(layer).GetLetterValues(std::ssize(looks), code, fontID, lookID, kerning, leading))
            looks.push_back(lookID);
        return looks;
    }

    /// How many detail segments have ink in their part of the atlas.
    static long CountInked(const ObjectPtr& layer)
    {
        const auto atlas = std::static_pointer_cast<ImageProvider>(
            layer->GetGraphFactory()->GetObjectByID(long(Calc(layer, "GlyphImage"))));
        const long width = long(Calc(atlas, "Width")), height = long(Calc(atlas, "Height"));
        std::vector<unsigned char> pixels(width * height * 4);
        atlas->FillBuffer(pixels.data(), 4, width * 4);

        long inked = 0;
        for (long i = 0; i < layer->GetItemCount("Details"); ++i) {
            const auto value = [&](const char* name) {
                return layer->GetItem("Details", i)[name].GetCalcValue().AsDouble();
            };
            const long left = std::lround(value("ShapeLeft") * width);
            const long end = std::lround((1 - value("ShapeBottom")) * height);
            bool hasInk = false;
            for (long y = end - std::lround(value("ShapeHeight") * height); y < end; ++y) {
                for (long x = left; x < left + std::lround(value("ShapeWidth") * width); ++x)
                    hasInk |= pixels.at((y * width + x) * 4) > 127;
            }
            inked += hasInk;
        }
        return inked;
    }
};

TEST_F(TextLayerTest, DescribesItsTextAsSegments)
{
    const ObjectPtr look = AddLook(2);
    Set(DetailOf(look, 1), {{"OffsetX", 0.1}, {"Visible", false}});
    const ObjectPtr layer = AddTitle("ab c", look);
    Play();

    EXPECT_EQ(layer->GetItemCount("Lines"), 1);
    EXPECT_EQ(layer->GetItemCount("Words"), 2);
    EXPECT_EQ(layer->GetItemCount("Letters"), 4);
    EXPECT_THAT(CalcOfItems(layer, "Details", "ObjectColorAlpha"), ElementsAre(1, 0, 1, 0, 1, 0));
    const auto x = CalcOfItems(layer, "Details", "SegmentX");
    EXPECT_NEAR(x[1] - x[0], 0.05, 1e-9);
    EXPECT_NEAR(CalcOfItems(layer, "Lines", "SegmentX")[0], 0, 0.01);

    const double pixels = Calc(layer, "TmHeight") - 2;
    SetRaster(1280, 720);
    Play();
    EXPECT_NEAR(Calc(layer, "TmHeight") - 2, 1.5 * pixels, 2);
    EXPECT_EQ(CountInked(layer), 6);
}

TEST_F(TextLayerTest, EachLineHoldsItsOwnLetters)
{
    // Text without spaces wraps within a word; lines move and are centred each by itself.
    const ObjectPtr layer = AddTitle("日本語のテキストはとても長いので二行に折り返されます", AddLook(1));
    Play();
    const SegmentPtr root = static_cast<TextLayer&>(*layer).GetRootSegment(0);
    ASSERT_GT(root->GetChildCount(), 1);
    for (const SegmentPtr& line : root->GetChildren()) {
        const auto value = [](const Segment& segment, long index) {
            return segment.Parms()[index].GetValue().AsDouble();
        };
        const double middle = value(*line, Segment::SegmentY);
        const double half = value(*line, Segment::SegmentHeight) / 2;
        ASSERT_GT(line->GetChildCount(), 0);
        for (const SegmentPtr& word : line->GetChildren()) {
            for (const SegmentPtr& letter : word->GetChildren())
                EXPECT_NEAR(value(*letter, Segment::SegmentY), middle, half);
        }
    }
}

TEST_F(TextLayerTest, SurvivesADocumentWhoseIDsAreTaken)
{
    const ObjectPtr look = AddLook(3);
    const ObjectPtr layer = AddTitle("A日 c", look);
    Play();
    const std::string document = graph->WriteToArchiveXMLString(layer, {.addReferencedObjects = true}).AsString();
    for (const char* type : {"ImageGlyphCache2", "Material", "GlyphShader"})
        EXPECT_THAT(document, Not(HasSubstr(std::string("\"") + type + "\"")));

    const ObjectPtr copy = graph->ReadFromArchiveXMLString(document, scene, {.rootClass = "TextLayer"});
    ASSERT_TRUE(copy);
    EXPECT_EQ(Text(copy).GetText(), "A日 c");
    EXPECT_EQ(Text(copy).GetFontID(0), graph->GetObject("Font", 1)->GetObjectID());
    EXPECT_EQ(Text(copy).GetLookID(0), graph->GetObject("Look", 1)->GetObjectID());
    copy->Prepare();
    EXPECT_EQ(CountInked(copy), 9);
}

TEST_F(TextLayerTest, ATitleStoredEmptyKeepsItsStyle)
{
    const ObjectPtr layer = AddTitle("old", AddLook(2));
    Text(layer).ReplaceText("");
    const std::string document = graph->WriteToArchiveXMLString(scene).AsString();

    const TestGraph other;
    other->ReadFromArchiveXMLString(document);
    const ObjectPtr loaded = other->GetObject("TextLayer", 0);
    Text(loaded).InsertString("new", kNoID, kNoID, 0, 0);
    EXPECT_TRUE(loaded->NeedRebuild());
    Play(*other);
    EXPECT_EQ(MaterialCount(loaded), 3);
    EXPECT_EQ(CountInked(loaded), 6);
}

TEST_F(TextLayerTest, FollowsItsFontAndLookInEveryMode)
{
    const ObjectPtr look = AddLook(0);
    const ObjectPtr layer = AddTitle("Wide", look);
    const ObjectPtr bystander = Add("TextLayer", scene, {{"TextString", "plain"}});
    Play();
    EXPECT_THAT(CalcOfItems(layer, "Details", "ObjectColorRed"), ElementsAre(-1, -1, -1, -1));

    const double width = Calc(layer, "TextWidth");
    Set(font, {{"PointsHeight", 72}});
    EXPECT_FALSE(layer->NeedRebuild());
    Set(layer, {{"DetailChanged", true}});
    Play();
    EXPECT_NEAR(Calc(layer, "TextWidth") / width, 2, 0.1);

    Add("Detail", look);
    Add("Detail", look);
    Play();
    EXPECT_EQ(CountInked(layer), 8);

    for (const auto& [mode, object, name] :
         {std::tuple(imEditFonts, font, "PointsHeight"), std::tuple(imEditLooks, DetailOf(look, 0), "Blur")}) {
        graph->SetIMGMode(mode);
        Set(object, {{name, 20}});
        EXPECT_TRUE(layer->NeedRebuild()) << name;
        EXPECT_FALSE(bystander->NeedRebuild()) << name;
        Play();
    }
}

TEST_F(TextLayerTest, SpreadsAnImageFillOverEachWord)
{
    const ObjectPtr look = AddLook(1);
    const long imageID = Add("ImageChecker", scene)->GetObjectID();
    Set(DetailOf(look, 0), {{"FillType", "ftImage"}, {"FillImage", imageID}, {"FillMapping", "fmWord"}});
    const ObjectPtr layer = AddTitle("MM", look);
    Play();

    EXPECT_THAT(CalcOfItems(layer, "Details", "FillLeft"), ElementsAre(0, DoubleNear(0.5, 0.06)));
    EXPECT_THAT(CalcOfItems(layer, "Details", "FillWidth"), Each(DoubleNear(0.5, 0.06)));
    const ObjectPtr material = graph->GetObjectByID(long(CalcOfItems(layer, "Details", "MaterialID")[0]));
    EXPECT_EQ(Calc(material, "MainImage"), imageID);
    EXPECT_EQ(Calc(material, "ShapeImage"), Calc(layer, "GlyphImage"));
    EXPECT_EQ(Calc(material->GetFirstChild(ctMaterialToShader), "TextureStage"), 5);
}

TEST_F(TextLayerTest, AGlyphWithoutRoomIsNotDrawn)
{
    SetRaster(48, 48);
    Set(font, {{"PointsHeight", 300}});
    const ObjectPtr layer = AddTitle("ABCDEFGHKM", AddLook(1));
    Set(layer, {{"SizeMode", "tsmCrawl"}});
    Play();

    const auto isNull = CalcOfItems(layer, "Details", "IsNull");
    EXPECT_THAT(isNull, AllOf(Contains(0), Contains(1)));
    EXPECT_EQ(CountInked(layer), std::ranges::count(isNull, 0));
}

TEST_F(TextLayerTest, ReplacingKeepsEachLinesLookAndLeavesNothingBehind)
{
    const ObjectPtr layer = AddTitle("ab\n", AddLook(1));
    const long a = Text(layer).GetLookID(0), b = AddLook(1)->GetObjectID(), c = AddLook(1)->GetObjectID();
    Text(layer).InsertString("cd\n", kNoID, b, 0, 0);
    Text(layer).InsertString("ef", kNoID, c, 0, 0);
    Text(layer).ReplaceText("abx\ncdy\nefz");
    EXPECT_THAT(LooksOfLetters(layer), ElementsAre(a, a, a, a, b, b, b, b, c, c, c));

    Play();
    const long objectCount = graph->GetObjectCount();
    for (int i = 0; i < 200; ++i) {
        Text(layer).ReplaceText("a\nb\n" + std::to_string(i));
        layer->Rebuild();
    }
    EXPECT_EQ(graph->GetObjectCount(), objectCount);
}

TEST_F(TextLayerTest, UndoRestoresTextCursorAndSelection)
{
    const ObjectPtr layer = AddTitle("hello world", AddLook(1));
    const auto state = [&] {
        return std::tuple(Text(layer).GetText(), Calc(layer, "CurrentCursor"), Calc(layer, "CurrentSelectStart"),
                          Calc(layer, "CurrentSelectCount"));
    };
    Set(layer, {{"CurrentCursor", 8}});
    EXPECT_FALSE(Text(layer).SelectCurrentWord());
    Set(layer, {{"SelectMode", "smInput"}});
    EXPECT_TRUE(Text(layer).SelectCurrentWord());

    graph->BeginTransaction(false);
    Text(layer).ReplaceText("bye");
    const std::string edit = graph->EndTransaction();
    graph->UndoTransaction(edit);
    EXPECT_THAT(state(), FieldsAre("hello world", 8, 5, 6));
    graph->RedoTransaction(edit);
    EXPECT_THAT(state(), FieldsAre("bye", 3, 0, 0));
}

TEST_F(TextLayerTest, MovesByTheFlowAndChangesOnlyWhatItIsTold)
{
    const ObjectPtr layer = AddTitle("ab\ncd", AddLook(1));
    const auto cursorAfter = [&](const char* flow, const char* movement) {
        Set(layer, {{"Flow", flow}, {"CurrentCursor", 4}});
        Text(layer).MoveCursor(movement, false, 0);
        return Calc(layer, "CurrentCursor");
    };
    EXPECT_EQ(cursorAfter("tfLeftRightTopBottom", "cpLeftLetter"), 3);
    EXPECT_EQ(cursorAfter("tfRightLeftTopBottom", "cpLeftLetter"), 5);
    EXPECT_EQ(cursorAfter("tfLeftRightTopBottom", "cpUpLine"), 1);
    EXPECT_EQ(cursorAfter("tfLeftRightBottomTop", "cpDownLine"), 1);

    const long look = AddLook(1)->GetObjectID();
    wchar_t code = 0;
    long fontID = 0, lookID = 0, kerning = 0, leading = 0;
    Text(layer).GetLetterValues(3, code, fontID, lookID, kerning, leading);
    ASSERT_TRUE(Text(layer).SetLetterValues(3, 32767, -2, look, 32767, 32767));
    EXPECT_TRUE(layer->NeedRebuild());
    const auto before = std::tuple(code, fontID, look, kerning, leading);
    Text(layer).GetLetterValues(3, code, fontID, lookID, kerning, leading);
    EXPECT_EQ(std::tuple(code, fontID, lookID, kerning, leading), before);
}

TEST_F(TextLayerTest, SelectsTheLineAtTheCursor)
{
    const ObjectPtr layer = AddTitle("ab\ncd", AddLook(1));
    const auto selectionFrom = [&](long cursor) {
        Set(layer, {{"CurrentCursor", cursor}, {"CurrentSelectStart", 4}, {"CurrentSelectCount", 1}});
        EXPECT_TRUE(static_cast<TextLayer&>(*layer).SelectCurrentLine());
        return std::pair(Calc(layer, "CurrentSelectStart"), Calc(layer, "CurrentSelectCount"));
    };
    // The first line ends with its line break; the last one reaches the end of the text.
    EXPECT_THAT(selectionFrom(1), Pair(0, 3));
    EXPECT_THAT(selectionFrom(2), Pair(0, 3));
    EXPECT_THAT(selectionFrom(3), Pair(3, 2));
    EXPECT_THAT(selectionFrom(5), Pair(3, 2));
    EXPECT_EQ(Calc(layer, "CurrentCursor"), 5);
}

TEST_F(TextLayerTest, ComesBackWholeFromAnUndoneDestruction)
{
    AddTitle("back", AddLook(2));
    Play();
    const long objectCount = graph->GetObjectCount();

    for (const bool recordState : {false, true}) {
        graph->BeginTransaction(recordState);
        graph->DestroyObject(graph->GetObject("TextLayer", 0));
        EXPECT_EQ(graph->GetObjectCount("Material") + graph->GetObjectCount("ImageProvider"), 0);
        graph->UndoTransaction(graph->EndTransaction());
        Play();
        EXPECT_EQ(CountInked(graph->GetObject("TextLayer", 0)), 8) << recordState;
        EXPECT_EQ(graph->GetObjectCount(), objectCount) << recordState;
    }
}

TEST_F(TextLayerTest, TheTextStaysInPlaceWhenItsJustificationChanges)
{
    const ObjectPtr layer = AddTitle("still", AddLook(1));
    const auto place = [&] {
        Play();
        return std::pair(Calc(layer, "PositionX") + CalcOfItems(layer, "Letters", "SegmentX")[0],
                         Calc(layer, "PositionY") + CalcOfItems(layer, "Letters", "SegmentY")[0]);
    };
    const auto [x, y] = place();
    for (const auto& [horizontal, vertical] : {std::pair("tjhLeft", "tjvFull"), std::pair("tjhRight", "tjvBottom")}) {
        Set(layer, {{"JustifyHorizontal", horizontal}, {"JustifyVertical", vertical}});
        EXPECT_THAT(place(), Pair(DoubleNear(x, 1e-9), DoubleNear(y, 1e-9))) << horizontal;
    }
}

TEST_F(TextLayerTest, EveryLineOfARollPassesThroughTheView)
{
    std::string credits = "Credits";
    for (int i = 1; i < 30; ++i)
        credits += "\nName";
    const ObjectPtr layer = AddTitle(credits, AddLook(1));
    Set(layer, {{"JustifyVertical", "tjvTop"}, {"PositionY", 0.5}});
    const ObjectPtr roll = Add("RollAndCrawl", layer);
    const auto heights = [&](double time) {
        Play(time);
        std::vector<double> lines = CalcOfItems(layer, "Lines", "SegmentY");
        for (double& y : lines)
            y += Calc(layer, "PositionY");
        return lines;
    };

    EXPECT_THAT(heights(0), AllOf(SizeIs(30), Each(Lt(-0.5))));
    EXPECT_DOUBLE_EQ(Calc(layer, "ViewOffset"), -1.1);
    const SegmentPtr root = static_cast<TextLayer&>(*layer).GetRootSegment(0);
    EXPECT_THAT(heights(5), Contains(DoubleNear(0, 0.1)));
    EXPECT_THAT(heights(10), Each(Gt(0.5)));
    EXPECT_DOUBLE_EQ(Calc(layer, "ViewOffset"), Calc(layer, "ViewTotal") + 0.1);
    EXPECT_EQ(static_cast<TextLayer&>(*layer).GetRootSegment(0), root);

    Set(roll, {{"Direction", "dirCrawlLeft"}});
    EXPECT_EQ(layer->Parms()["SizeMode"].GetValue().AsString(), "tsmCrawl");
    graph->DestroyObject(roll);
    EXPECT_EQ(layer->Parms()["SizeMode"].GetValue().AsString(), "tsmAuto");
}

} // namespace
} // namespace IMGObjectsStandard
