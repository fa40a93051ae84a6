#include "img/titler/TitleStage.h"

namespace IMGObjectsStandard {
namespace {

using namespace testing;

class LayersTest : public TitleStage {
protected:
    ObjectPtr Reread(const ObjectPtr& layer) const
    {
        const auto document = graph->WriteToArchiveXMLString(layer, {.addReferencedObjects = true});
        return graph->ReadFromArchiveXMLString(document.AsString(), scene,
                                               {.rootClass = layer->GetObjectType()->GetSimpleName()});
    }
};

TEST_F(LayersTest, ShapesCoverTheirArea)
{
    // Whole triangles count, so a curved shape has the area of its control polygon.
    const std::tuple<const char*, long, long, double> shapes[] = {
        {"stEllipse", 17, 48, 0.8284}, {"stRectangle", 4, 6, 1},    {"stTriangle", 3, 3, 0.5},
        {"stHPill", 24, 54, 0.4571},   {"stVPill", 24, 54, 0.4571}, {"misspelt", 0, 0, 0},
    };
    const auto layer = std::static_pointer_cast<ShapeLayer>(Add("ShapeLayer", scene));
    for (const auto& [shape, vertices, indices, area] : shapes) {
        Set(layer, {{"ShapeType", shape}});
        Play();
        long vertexCount = -1, indexCount = -1;
        EXPECT_FALSE(layer->GetCustomVertexCount(1, vertexCount, indexCount));
        ASSERT_TRUE(layer->GetCustomVertexCount(2, vertexCount, indexCount));
        EXPECT_THAT(std::pair(vertexCount, indexCount), Pair(vertices, indices)) << shape;

        std::vector<std::array<float, 3>> points(vertexCount);
        std::vector<std::array<uint16_t, 3>> triangles(indexCount / 3);
        layer->GetCustomVertexData(2, SegmentObject::cvPositions, points.data());
        layer->GetCustomVertexData(2, SegmentObject::cvIndices, triangles.data());
        double covered = 0;
        for (const auto& corners : triangles) {
            const auto a = points.at(corners[0]), b = points.at(corners[1]), c = points.at(corners[2]);
            covered += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
        }
        EXPECT_NEAR(covered, area / 4, 1e-4) << shape;
    }
}

TEST_F(LayersTest, AShapeHasASegmentAndAMaterialForEachDetail)
{
    const ObjectPtr look = AddLook(2);
    Set(DetailOf(look, 1), {{"FillType", "ftImage"}, {"FillWidth", 3.0}});
    const ObjectPtr layer = Add("ShapeLayer", scene, {{"LookID", look->GetObjectID()}});
    const auto lastMaterial = [&] { return layer->GetChildObjects(ctObjectToMaterial).back(); };
    Play();
    EXPECT_THAT(CalcOfItems(layer, "Details", "FillWidth"), ElementsAre(1, 2));
    EXPECT_EQ(Calc(lastMaterial(), "FillWidth"), 3);

    graph->DestroyObject(lastMaterial());
    Play();
    EXPECT_EQ(MaterialCount(layer), 3);
    EXPECT_EQ(CalcOfItems(layer, "Details", "MaterialID").back(), lastMaterial()->GetObjectID());

    Set(layer, {{"OrigAspect", 3.0}});
    const ObjectPtr copy = Reread(layer);
    EXPECT_NE(Calc(copy, "LookID"), look->GetObjectID());
    EXPECT_EQ(copy->GetItemCount("Details"), 2);
    EXPECT_DOUBLE_EQ(Calc(copy, "ScaleX"), 2);
    SetRaster(1440, 480);
    EXPECT_DOUBLE_EQ(Calc(copy, "ScaleX"), 1);

    Set(layer, {{"LookID", AddLook(0)->GetObjectID()}});
    Play();
    EXPECT_EQ(layer->GetItemCount("Details"), 0);
}

TEST_F(LayersTest, AGroupLivesAsLongAsItsChildren)
{
    const ObjectPtr group = Add("GroupLayer", scene);
    Add("MediaLayer", group)->SetObjectTime({2, 5});
    const ObjectPtr second = Add("MediaLayer", group);
    second->SetObjectTime({4, 9});
    EXPECT_EQ(group->GetObjectTime(), ObjectTime(2, 9));

    const ObjectPtr exit = Add("RollAndCrawl", group, {{"Flags", "fMotionExit"}});
    exit->SetObjectTime({8, 9});
    second->SetObjectTime({4, 6});
    EXPECT_EQ(group->GetObjectTime(), ObjectTime(2, 6));
    EXPECT_EQ(exit->GetObjectTime(), ObjectTime(5, 6));
}

TEST_F(LayersTest, AButtonAndItsLabelShareTheirText)
{
    graph->SetIMGMode(imEditLayers);
    const ObjectPtr group = Add("GroupLayer", scene, {{"Flags", "fDVDButtonGroup"}});
    const ObjectPtr label = Add("TextLayer", group, {{"Flags", "fDVDButtonLabel"}});
    Set(group, {{"Name", "Play"}});
    EXPECT_EQ(Text(label).GetText(), "Play");
    Text(label).InsertString(" all", kNoID, kNoID, 0, 0);
    EXPECT_EQ(group->Parms()["Name"].GetValue().AsString(), "Play all");
}

TEST_F(LayersTest, AMediaLayerPassesOnAndOwnsOnlyImages)
{
    const ObjectPtr image = Add("ImageChecker", scene);
    const ObjectPtr layer = Reread(Add("MediaLayer", scene));
    Set(layer, {{"FillImage", image->GetObjectID()}, {"ShapeImage", font->GetObjectID()}});
    EXPECT_EQ(Calc(layer->GetFirstChild(ctObjectToMaterial), "MainImage"), image->GetObjectID());

    graph->DestroyObject(layer);
    EXPECT_TRUE(image->IsDestroyed());
    EXPECT_FALSE(font->IsDestroyed());
}

TEST_F(LayersTest, AnImageTextColoursThePlanesThatShowIt)
{
    const ObjectPtr text = Add("ImageTextLayer", scene);
    std::vector<ObjectPtr> planes;
    for (const double red : {0.8, 1.0})
        planes.push_back(Add("MediaLayer", scene, {{"FillImage", text->GetObjectID()}, {"ObjectColorRed", red}}));
    const auto colorOf = [](const ObjectPtr& plane) {
        return std::tuple(Calc(plane, "ObjectColorRed"), Calc(plane, "ObjectColorGreen"),
                          Calc(plane, "ObjectColorBlue"));
    };

    // Of two, the first is the shadow, which stays as much darker as it was, but never below black.
    ITextLayer& layer = Text(text);
    ASSERT_TRUE(layer.SetFontValues(0, "Arial", 72, 0, false, false, false, false, 0.5, 0.3, 0.1));
    EXPECT_THAT(colorOf(planes[0]), FieldsAre(DoubleNear(0.3, 1e-9), DoubleNear(0.1, 1e-9), 0));
    EXPECT_THAT(colorOf(planes[1]), FieldsAre(0.5, 0.3, 0.1));

    std::string family;
    long height = 0, width = 0;
    bool italic = false, bold = false, underline = false, strikeout = false;
    double red = -1, green = -1, blue = -1;
    ASSERT_TRUE(layer.GetFontValues(0, family, height, width, italic, bold, underline, strikeout, red, green, blue));
    EXPECT_THAT(std::tuple(red, green, blue), FieldsAre(DoubleNear(0.3, 1e-9), DoubleNear(0.1, 1e-9), 0));

    ASSERT_TRUE(layer.SetFontValues(0, "Arial", 72, 0, false, false, false, false, -1, 0, 0));
    EXPECT_THAT(colorOf(planes[1]), FieldsAre(0.5, 0.3, 0.1));
}

TEST_F(LayersTest, APlaneScrollsByItsPosition)
{
    const ObjectPtr plane = Add("MediaLayer", scene, {{"PositionX", 0.3}, {"PositionY", 0.3}});
    const ObjectPtr scroll = Add("RollAndCrawl", plane);
    const std::tuple<const char*, const char*, double, double> runs[] = {
        {"dirCrawlRight", "PositionX", -0.8, 1.4},
        {"dirCrawlLeft", "PositionX", 1.4, -0.8},
        {"dirRollUp", "PositionY", -0.8, 1.4},
        {"dirRollDown", "PositionY", 1.4, -0.8},
    };
    for (const auto& [direction, position, from, to] : runs) {
        Set(scroll, {{"Direction", direction}});
        Play(0);
        EXPECT_NEAR(Calc(plane, position), from, 1e-9) << direction;
        Play(10);
        EXPECT_NEAR(Calc(plane, position), to, 1e-9) << direction;
    }
}

} // namespace
} // namespace IMGObjectsStandard
