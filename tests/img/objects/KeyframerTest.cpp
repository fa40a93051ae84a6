#include "img/objects/Keyframer.h"

#include "img/engine/Stage.h"
#include "img/engine/StageTypes.h"

namespace IMGObjectsStandard {
namespace {

using namespace IMGEngine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class KeyframerTest : public Stage {
protected:
    KeyframerTest()
        : Stage({StageTypes::Scene::MyType::ConstructType, Keyframer::MyType::ConstructType})
    {
    }

    /// Replaces the keys of PositionX by linear ones whose value is ten times their time.
    void SetKeysAt(std::initializer_list<double> times)
    {
        while (curves.DeleteKey("PositionX", 0)) {}
        for (const double time : times)
            curves.SetKey("PositionX", ITimeCurve::kNewKey, cktLinear, time, 10 * time, 0, 0, 0, 0, false);
    }

    std::vector<CurveKey> Keys() const
    {
        std::vector<CurveKey> keys;
        for (long index = 0; index < curves.GetKeyCount("PositionX"); ++index) {
            CurveKeyType type;
            double time, value, inX, inY, outX, outY;
            bool continuous;
            curves.GetKey("PositionX", index, type, time, value, inX, inY, outX, outY, continuous);
            keys.emplace_back(type, time, value, inX, inY, outX, outY).SetCont(continuous);
        }
        return keys;
    }

    std::map<double, double> ValuesByTime() const
    {
        std::map<double, double> values;
        for (const CurveKey& key : Keys())
            values[key.GetTime()] = key.GetValue();
        return values;
    }

    ObjectPtr object = Add("Transform", scene, {{"Name", "Moving"}, {"PositionX", 2.0}, {"PositionY", 2.0}});
    ObjectPtr keyframer = Add("Keyframer", object, {{"ModifyParameters", "PositionY;PositionX"}});
    ITimeCurve& curves = *keyframer->FindInterface<ITimeCurve>();
};

TEST_F(KeyframerTest, KeepsOneCurveForEachName)
{
    SetKeysAt({1});
    EXPECT_EQ(curves.GetParmName(0), "PositionX");
    Set(keyframer, {{"ModifyParameters", "Scale,,PositionX"}});
    Set(keyframer, {{"ModifyParameters", "ScaleX;PositionX"}});

    EXPECT_EQ(curves.GetTimeCurveCount(), 3);
    EXPECT_TRUE(curves.HasTimeCurve("Scale"));
    EXPECT_FALSE(curves.HasTimeCurve("PositionY"));
    EXPECT_EQ(curves.GetKeyCount("PositionX"), 1);
}

TEST_F(KeyframerTest, AnimatesAlikeAfterWritingAndReading)
{
    SetKeysAt({1, 3});
    curves.SetPostBehavior("PositionX", tcbProgressive);
    curves.SetKey("PositionY", ITimeCurve::kNewKey, cktBezier, 0, 1, 0, 0, 0.5, 2, false);
    curves.SetKey("PositionY", ITimeCurve::kNewKey, cktBezier, 8, -1, 0.25, 1, 0, 0, false);

    const TestGraph other;
    other->SetDuration(10, tmNoChange);
    ASSERT_TRUE(other->ReadFromArchiveXMLString(graph->WriteToArchiveXMLString(scene).AsString()));
    const ObjectPtr copy = other->FindObjectName("Moving");
    for (const double time : {0.0, 4.5, 9.0, 2.0}) {
        RunFrame(time);
        RunFrame(*other, time);
        EXPECT_EQ(Calc(copy, "PositionX"), Calc(object, "PositionX")) << time;
        EXPECT_EQ(Calc(copy, "PositionY"), Calc(object, "PositionY")) << time;
    }
    EXPECT_EQ(Calc(copy, "PositionX"), 20);
    EXPECT_EQ(copy->Parms()["PositionX"].GetValue().AsDouble(), 2);
}

TEST_F(KeyframerTest, AdditiveMotionAddsOrMultipliesWithoutPilingUp)
{
    SetKeysAt({0, 10});
    for (const auto& [names, expected] : {std::pair("PositionX;PositionY", 12), {"PositionX;PositionY;ScaleX", 20}}) {
        Set(keyframer, {{"AdditiveMotion", true}, {"ModifyParameters", names}});
        RunFrame(1);
        RunFrame(1);
        EXPECT_EQ(Calc(object, "PositionX"), expected);
        EXPECT_EQ(Calc(object, "PositionY"), 2) << "a curve without keys changes nothing";
    }
}

TEST_F(KeyframerTest, KeysFollowChangesOfDuration)
{
    SetKeysAt({1, 3, 9});
    keyframer->ChangeDuration(10, 8, tmTrimFront);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(0, 20), Pair(1, 30), Pair(7, 90)));
    keyframer->ChangeDuration(8, 10, tmTrimFront);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(2, 20), Pair(3, 30), Pair(9, 90)));

    SetKeysAt({0, 4, 8});
    keyframer->ChangeDuration(10, 5, tmTrimTail);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(0, 0), Pair(4, 40), Pair(5, 50)));
    keyframer->ChangeDuration(5, 10, tmStretch);
    keyframer->ChangeDuration(0, 10, tmStretch);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(0, 0), Pair(8, 40), Pair(10, 50)));

    // A trim drops what lies beyond the new end or before the cut also when the scene grows, with no key at the cut.
    SetKeysAt({0, 4, 25});
    keyframer->ChangeDuration(10, 20, tmTrimTail);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(0, 0), Pair(4, 40)));
    SetKeysAt({-12, 1});
    keyframer->ChangeDuration(10, 20, tmTrimFront);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(11, 10)));

    SetKeysAt({10});
    keyframer->SetObjectTime({6, 10});
    Set(keyframer, {{"Flags", "fMotionExit"}});
    object->AddDynamicParameter("ExitMotionDur", 4.0);
    graph->ChangeMotionDuration(object, "fMotionExit", 2, 0);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(8, 100)));
    graph->ChangeMotionDuration(object, "fMotionExit", -1, 0.5);
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(8.5, 100)));
}

TEST_F(KeyframerTest, EditsUndoAndRedo)
{
    SetKeysAt({1, 5});
    curves.SetKey("PositionX", ITimeCurve::kNewKey, cktBezier, 3, 7, 0.1, 0.2, 0.3, 0.4, true);
    const std::vector<CurveKey> before = Keys();

    graph->BeginTransaction(false);
    EXPECT_TRUE(curves.SetKey("PositionX", 0, cktJump, 3, 8, 0, 0, 0, 0, false));
    EXPECT_TRUE(curves.SetKey("PositionX", 0, cktJump, Keyframer::kKeepTime, 9, 0, 0, 0, 0, false));
    EXPECT_TRUE(curves.DeleteKey("PositionX", 1));
    EXPECT_TRUE(curves.SetKey("PositionX", ITimeCurve::kNewKey, cktLinear, 6, 1, 0, 0, 0, 0, false));
    EXPECT_FALSE(curves.SetKey("PositionX", 2, cktLinear, 7, 1, 0, 0, 0, 0, false));
    EXPECT_TRUE(curves.SetPreBehavior("PositionX", tcbRepeat));
    const std::string transaction = graph->EndTransaction();
    const std::vector<CurveKey> after = Keys();
    EXPECT_THAT(ValuesByTime(), ElementsAre(Pair(3, 9), Pair(6, 1)));
    EXPECT_THAT(transaction, HasSubstr(R"(newTimeL="300000" oldTimeL="100000")"));

    graph->UndoTransaction(transaction);
    EXPECT_EQ(Keys(), before);
    EXPECT_EQ(curves.GetPreBehavior("PositionX"), tcbConstant);
    graph->RedoTransaction(transaction);
    EXPECT_EQ(Keys(), after);
    EXPECT_EQ(curves.GetPreBehavior("PositionX"), tcbRepeat);
}

} // namespace
} // namespace IMGObjectsStandard
