#include "img/engine/Bounds.h"

#include "img/engine/Matrix.h"
#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

namespace IMGEngine {
namespace {

using namespace StageTypes;

struct GroupLayer : Transform {
    static constexpr char ClassName[] = "GroupLayer";
    using MyType = TypeOf<GroupLayer, Transform>;
    using Transform::Transform;

    bool Initialize(bool) override
    {
        for (const char* name : {"GroupWidth", "GroupHeight", "GroupCenterX", "GroupCenterY"})
            AddDynamicParameter(name, 1.0);
        return true;
    }
};

auto IsAt(float x, float y)
{
    return testing::FieldsAre(testing::FloatNear(x, 1e-4f), testing::FloatNear(y, 1e-4f));
}

class BoundsTest : public Stage {
protected:
    BoundsTest()
        : Stage({Scene::MyType::ConstructType, TextLayer::MyType::ConstructType, GroupLayer::MyType::ConstructType})
    {
    }

    Bounds Measure(const ObjectPtr& object)
    {
        graph->SetNeedCalculateBounds();
        EXPECT_TRUE(graph->CalculateBounds());
        return graph->GetBounds(object->GetObjectID());
    }

    ObjectPtr AddTile(const ObjectPtr& parent, double x)
    {
        return Add("Transform", parent, {{"ScaleX", 0.2}, {"ScaleY", 0.2}, {"PositionX", x}});
    }
};

TEST_F(BoundsTest, AUnitObjectFillsTheViewAndItsMargin)
{
    const Bounds bounds = Measure(Add("Transform", scene));
    EXPECT_THAT(bounds.points[Bounds::TopLeft], IsAt(-0.0075f, -0.0075f));
    EXPECT_THAT(bounds.points[Bounds::BottomRight], IsAt(1.0075f, 1.0075f));
    EXPECT_THAT(bounds.points[Bounds::TopCenter], IsAt(0.5f, -0.0075f));
    EXPECT_THAT(bounds.pivot, IsAt(0.5f, 0.5f));
    EXPECT_THAT(bounds.handle, IsAt(0.5f, -0.065f));
    EXPECT_EQ(bounds.angle, 0);
}

TEST_F(BoundsTest, TurnedAndMirroredObjectsCanBeTouched)
{
    const ObjectPtr tile = AddTile(scene, 0.25);
    const Bounds upright = Measure(tile);

    Set(tile, {{"RotationZ", 45.0}});
    const Bounds turned = Measure(tile);
    EXPECT_NEAR(turned.angle, 45, 1);
    EXPECT_TRUE(graph->IsPointInBounds(0.75f, 0.37f, turned));
    EXPECT_FALSE(graph->IsPointInBounds(0.66f, 0.41f, turned));

    Set(tile, {{"RotationZ", 0.0}, {"ScaleX", -0.2}});
    EXPECT_TRUE(graph->IsPointInBounds(0.7f, 0.5f, Measure(tile)));

    Set(tile, {{"ScaleX", 0.2}, {"RotationY", 180.0}});
    EXPECT_LT(Measure(tile).points[Bounds::TopLeft].x, 0.75f);

    Set(tile, {{"Distance", 0.0}});
    EXPECT_EQ(Measure(tile).angle, 0);

    EXPECT_TRUE(graph->DoBoundsIntersect(upright, Measure(AddTile(scene, 0.04))));
    EXPECT_FALSE(graph->DoBoundsIntersect(upright, Measure(AddTile(scene, 0.03))));
}

TEST_F(BoundsTest, RowsRunFromFrontToBack)
{
    const ObjectPtr first = Add("Transform", scene);
    const ObjectPtr child = Add("Transform", first);
    const ObjectPtr hidden = Add("Transform", scene, {{"Visible", false}});
    const ObjectPtr childOfHidden = Add("Transform", hidden);

    EXPECT_EQ(Measure(hidden), Bounds());
    ASSERT_EQ(graph->GetBoundsCount(), 3);
    EXPECT_EQ(graph->GetBoundsObjectID(0), childOfHidden->GetObjectID());
    EXPECT_EQ(graph->GetBoundsObjectID(1), child->GetObjectID());
    EXPECT_EQ(graph->GetBoundsObjectID(2), first->GetObjectID());
    EXPECT_EQ(graph->GetBoundsObjectID(3), kNoID);
}

TEST_F(BoundsTest, LettersLieWhereTheyAreDrawn)
{
    const auto text = std::static_pointer_cast<TextLayer>(Add("TextLayer", scene));
    text->SetLetterCount(3);
    Measure(text);

    ASSERT_EQ(graph->GetBoundsItemCount(text->GetObjectID()), 3);
    EXPECT_THAT(graph->GetBoundsItem(text->GetObjectID(), 0).points[Bounds::TopLeft], IsAt(0.45f, 0.35f));
    EXPECT_THAT(graph->GetBoundsItem(text->GetObjectID(), 2).points[Bounds::Center], IsAt(0.5f, 0.6f));
}

TEST_F(BoundsTest, AGroupIsAsLargeAsItsMembers)
{
    const ObjectPtr group = Add("GroupLayer", scene);
    const ObjectPtr inner = Add("GroupLayer", group);
    const ObjectPtr empty = Add("GroupLayer", group);
    AddTile(group, -0.1);
    AddTile(inner, 0.3);

    const Bounds bounds = Measure(group);
    EXPECT_NEAR(Calc(group, "GroupWidth"), 0.615, 1e-4);
    EXPECT_NEAR(Calc(group, "GroupCenterX"), 0.1, 1e-4);
    EXPECT_THAT(bounds.points[Bounds::MiddleLeft], IsAt(0.285f, 0.5f));
    EXPECT_NEAR(Calc(inner, "GroupWidth"), 0.215, 1e-4);

    for (const char* name : {"GroupWidth", "GroupHeight", "GroupCenterX", "GroupCenterY"})
        EXPECT_EQ(Calc(empty, name), 0) << name;
    EXPECT_FALSE(graph->IsPointInBounds(0.1f, 0.1f, Measure(empty)));
}

TEST_F(BoundsTest, ARecordWithoutAreaHoldsNoPoint)
{
    Bounds point;
    point.points.fill({0.3f, 0.3f});
    Bounds line = point;
    line.points[Bounds::TopRight] = line.points[Bounds::BottomRight] = {0.6f, 0.3f};
    for (const Bounds& collapsed : {point, line}) {
        for (const Bounds::Point spot : {Bounds::Point{0.3f, 0.3f}, {0.45f, 0.3f}, {0.9f, 0.3f}, {0.1f, 0.8f}})
            EXPECT_FALSE(graph->IsPointInBounds(spot.x, spot.y, collapsed)) << spot.x << "," << spot.y;
    }
}

TEST_F(BoundsTest, AnObjectKeepsItsPlaceWhenTakenOutOfItsParent)
{
    const ObjectPtr parent = Add("Transform", scene, {{"PositionX", 1.0}, {"RotationZ", 90.0}, {"ScaleY", 2.0}});
    const ObjectPtr child = Add("Transform", parent, {{"PositionY", 0.5}, {"PositionZ", 3.0}, {"ScaleX", 0.5}});
    const Matrix outer = graph->GetTransformMatrix(parent->GetObjectID(), {}, 0);
    graph->PositionObjectToMatrix(child->GetObjectID(), graph->GetTransformMatrix(child->GetObjectID(), outer, 0), 0);

    const Values expected = {{"PositionX", 0.0}, {"PositionY", 0.0}, {"PositionZ", 3.0},
                             {"ScaleX", 0.5},    {"ScaleY", 2.0},    {"RotationZ", 90.0}};
    for (const auto& [name, value] : expected)
        EXPECT_NEAR(Calc(child, name), value.AsDouble(), 1e-3) << name;

    const ObjectPtr flatText = Add("TextLayer", scene);
    graph->PositionObjectToMatrix(flatText->GetObjectID(), {}, 0);
    EXPECT_EQ(Calc(flatText, "ScaleY"), 1) << "a text without a height has no vertical scale to derive";
}

} // namespace
} // namespace IMGEngine
