#include "img/engine/Behavior.h"

#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

namespace IMGEngine {
namespace {

using namespace StageTypes;
using testing::ElementsAre;

/// Adds each entry's progress to its PositionX, and numbers the entries in their order, from 1, in PositionY.
struct Probe : Behavior {
    static constexpr char ClassName[] = "Probe";
    using MyType = TypeOf<Probe, Behavior, NoRenderResources | ObserveSelf>;
    static void InitializeType(MyType& type) { type.AllowParentConnection({"Transform", ctObjectToBehavior}); }
    using Behavior::Behavior;

    bool Process() override
    {
        turn = 0;
        return Behavior::Process();
    }

    bool CalculateAffected(ParameterList& item) override
    {
        item["PositionX"].SetCalcValue(item["PositionX"].GetCalcValue().AsDouble() + GetMultiRangePercent());
        item["PositionY"].SetCalcValue(++turn);
        return true;
    }

    int turn = 0;
};

class BehaviorTest : public Stage {
protected:
    BehaviorTest()
        : Stage({Scene::MyType::ConstructType, TextLayer::MyType::ConstructType, Probe::MyType::ConstructType})
    {
    }

    std::shared_ptr<TextLayer> AddText(int letters)
    {
        const auto text = std::static_pointer_cast<TextLayer>(Add("TextLayer", scene));
        text->SetLetterCount(letters);
        return text;
    }

    std::vector<double> Turns(int letters, Values settings)
    {
        const ObjectPtr text = AddText(letters);
        Set(Add("Probe", text, {{"AffectsDivision", "Letters"}}), settings);
        RunFrame(5);
        return CalcOfItems(text, "Letters", "PositionY");
    }
};

TEST_F(BehaviorTest, ActsOnCalcValuesOnlyAndOnlyWithinItsTime)
{
    const ObjectPtr object = Add("Transform", scene, {{"PositionX", 10.0}});
    const ObjectPtr probe = Add("Probe", object);
    probe->SetObjectTime({2, 6});
    const auto at = [&](double time) {
        RunFrame(time);
        return Calc(object, "PositionX");
    };

    EXPECT_EQ(at(3), 10.25);
    EXPECT_EQ(at(3), 10.25) << "nothing piles up";
    EXPECT_EQ(object->Parms()["PositionX"].GetValue().AsDouble(), 10);
    EXPECT_EQ(at(1), 10);
    EXPECT_EQ(at(9), 11);

    Set(probe, {{"HoldAtEnd", false}, {"Reverse", true}});
    EXPECT_EQ(at(9), 10);
    EXPECT_EQ(at(3), 10.75);

    graph->SetRenderNaturalPosition(true);
    EXPECT_EQ(at(3), 10);
    graph->SetRenderNaturalPosition(false);
    EXPECT_EQ(at(3), 10.75);

    graph->DestroyObject(probe);
    EXPECT_EQ(Calc(object, "PositionX"), 10);
}

TEST_F(BehaviorTest, StaggersItsEntries)
{
    const ObjectPtr text = AddText(4);
    const ObjectPtr probe = Add("Probe", text, {{"AffectsDivision", "Letters"}});
    const auto halfway = [&](double multiTiming) {
        Set(probe, {{"MultiTiming", multiTiming}});
        RunFrame(5);
        return CalcOfItems(text, "Letters", "PositionX");
    };

    EXPECT_THAT(halfway(0), ElementsAre(0.5, 0.5, 0.5, 0.5));
    EXPECT_THAT(halfway(0.5), ElementsAre(0.8, 0.6, 0.4, 0.2));
    EXPECT_THAT(halfway(1), ElementsAre(1, 1, 0, 0));
    EXPECT_EQ(Calc(text, "PositionX"), 0) << "the layer as a whole is left out";
}

TEST_F(BehaviorTest, SelectsAndOrdersItems)
{
    EXPECT_THAT(Turns(5, {{"Order", "ordLastToFirst"}}), ElementsAre(5, 4, 3, 2, 1));
    EXPECT_THAT(Turns(5, {{"Order", "ordCenterOut"}}), ElementsAre(5, 3, 1, 2, 4));
    EXPECT_THAT(Turns(4, {{"Order", "ordCenterOut"}}), ElementsAre(3, 1, 2, 4));
    EXPECT_THAT(Turns(5, {{"Order", "ordOuterIn"}}), ElementsAre(1, 3, 5, 4, 2));
    EXPECT_THAT(Turns(5, {{"AffectsItems", "0:2"}}), ElementsAre(1, 0, 2, 0, 3));
    EXPECT_THAT(Turns(5, {{"AffectsItems", "1;;3,9"}}), ElementsAre(2, 1, 0, 3, 0));
    EXPECT_THAT(Turns(5, {{"AffectsItems", "-1;-2:3;0:0;2.7"}}), ElementsAre(0, 1, 3, 0, 2));

    const std::vector<double> shuffled = Turns(6, {{"Order", "ordRandom"}});
    EXPECT_THAT(shuffled, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(std::ranges::is_sorted(shuffled));
    EXPECT_EQ(Turns(6, {{"Order", "ordRandom"}}), shuffled);
}

TEST_F(BehaviorTest, SelectsObjects)
{
    const auto turns = [&](Values settings) {
        const ObjectPtr top = Add("Transform", scene);
        const ObjectPtr sibling = Add("Transform", top, {{"Name", "Logo"}});
        const ObjectPtr attached = Add("Transform", top, {{"Name", "MyTitle"}});
        const ObjectPtr child = Add("Transform", attached, {{"Name", "Title.3"}});
        const ObjectPtr grandchild = Add("Transform", child);
        const ObjectPtr ignoring = Add("Transform", attached, {{"IgnoreBehaviors", true}});
        Add("Probe", attached, settings);
        RunFrame(5);

        std::vector<double> result;
        for (const ObjectPtr& object : {sibling, attached, child, grandchild, ignoring})
            result.push_back(Calc(object, "PositionY"));
        graph->DestroyObject(top, true);
        return result;
    };

    EXPECT_THAT(turns({}), ElementsAre(0, 1, 0, 0, 0));
    EXPECT_THAT(turns({{"Affects", "affSiblings"}}), ElementsAre(2, 1, 0, 0, 0));
    EXPECT_THAT(turns({{"Affects", "affChildren"}}), ElementsAre(0, 0, 1, 0, 0));
    EXPECT_THAT(turns({{"Affects", "affDescendents"}}), ElementsAre(0, 0, 1, 2, 0));
    EXPECT_THAT(turns({{"Affects", "affAll"}, {"AffectsNames", "Title*;Log"}}), ElementsAre(0, 1, 2, 0, 0));
}

TEST_F(BehaviorTest, FollowsSegmentsThatAreBuiltAnew)
{
    const std::shared_ptr<TextLayer> text = AddText(2);
    const ObjectPtr probe = Add("Probe", text, {{"AffectsDivision", "Letters"}});
    RunFrame(5);

    // The second change comes before the end of a frame, so nobody is told of it.
    text->SetLetterCount(1);
    probe->PreProcess();
    text->SetLetterCount(3);
    probe->Process();
    RunFrame(5);
    EXPECT_THAT(CalcOfItems(text, "Letters", "PositionY"), ElementsAre(1, 2, 3));
}

TEST_F(BehaviorTest, MotionsAreRetimedAndDeletedByTheirFlags)
{
    const ObjectPtr object = Add("Transform", scene);
    object->AddDynamicParameter("EnterMotionDur", 2.0);
    const ObjectPtr enter = Add("Probe", object, {{"Flags", "fMotionEnter"}});
    const ObjectPtr emphasis = Add("Probe", object, {{"Flags", "fMotionEmphasis"}});
    enter->SetObjectTime({1, 3});
    emphasis->SetObjectTime({4, 5});

    EXPECT_FALSE(graph->ChangeMotionDuration(object, "fMoveable", 1, 1));
    EXPECT_TRUE(graph->ChangeMotionDuration(object, "fMotionEnter", 1, 0.5));
    EXPECT_EQ(enter->GetObjectTime(), ObjectTime(1.5, 2.5));
    EXPECT_TRUE(graph->ChangeMotionDuration(object, "fMotionEmphasis", 3, 2));
    EXPECT_EQ(emphasis->GetObjectTime(), ObjectTime(6, 7)) << "an unknown length cannot be stretched";

    graph->DeleteMotion(object, "fMotionEnter");
    EXPECT_THAT(object->GetChildObjects(ctObjectToBehavior), ElementsAre(emphasis));
}

TEST_F(BehaviorTest, HidingAndLockingReachChildrenButNotBehaviors)
{
    const ObjectPtr object = Add("Transform", scene);
    const ObjectPtr child = Add("Transform", object);
    const ObjectPtr probe = Add("Probe", object);
    graph->SetVisible(object, false);
    graph->SetLocked(child, true);

    EXPECT_FALSE(Calc(child, "Visible"));
    EXPECT_TRUE(Calc(probe, "Visible"));
    EXPECT_TRUE(Calc(child, "Locked"));
    EXPECT_FALSE(Calc(object, "Locked"));
}

} // namespace
} // namespace IMGEngine
