#include "img/engine/Stage.h"
#include "img/engine/SurfaceTypes.h"

namespace IMGEngine {
namespace {

using testing::ElementsAre;

/// Notes what it is told, and answers a change of a parameter by changing it again.
struct Listener : Object {
    static constexpr char ClassName[] = "Listener";
    using MyType = TypeOf<Listener, Object>;
    using Object::Object;

    bool ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr&, const std::string& name) override
    {
        events.push_back(event);
        if (event == etValueChanged)
            sender->Parms()[name].SetValue(sender->Parms()[name].GetValue().AsDouble() + 100);
        return true;
    }

    std::vector<EventType> events;
};

class ObjectTest : public Stage {
protected:
    ObjectTest()
        : Stage({StageTypes::Scene::MyType::ConstructType, StageTypes::Material::MyType::ConstructType,
                 StageTypes::Geometry::MyType::ConstructType, Listener::MyType::ConstructType})
    {
    }

    ObjectPtr AddLiving(double start, double end) const
    {
        const ObjectPtr object = Add("Geometry", scene);
        object->SetObjectTime({start, end});
        return object;
    }

    const std::shared_ptr<Listener> listener = std::static_pointer_cast<Listener>(graph->CreateObject("Listener"));
    const ObjectPtr plane = Add("Geometry", scene);
};

TEST(ParameterType, ParsesItsRange)
{
    const std::pair<const char*, std::array<double, 5>> cases[] = {
        {"slider,-400,400,0.001,-4,4,0.001", {-400, 400, 0.001, -4, 4}},
        {"slider;0,,1", {0, 1, 0.00001, 0, 1}},
        {"slider", {0, 0, 0.00001, 0, 0}},
        {"enumstring,A=a,B=b", {0, 2, 1, 0, 0}},
        {"enumString,A=a,B=b", {0, 0, 1, 0, 0}},
        {"color,usecheck", {0, 1, 1, 0, 1}},
    };
    for (const auto& [range, numbers] : cases) {
        const ParameterType type("X", 0.0, range, "", usageNormal);
        EXPECT_THAT(numbers, ElementsAre(type.GetRangeMin(), type.GetRangeMax(), type.GetRangeStep(),
                                         type.GetSecondRangeMin(), type.GetSecondRangeMax()))
            << range;
    }
}

TEST_F(ObjectTest, UsageDecidesWhichFlagsAChangeRaises)
{
    const struct {
        unsigned long usage;
        double from, to;
        bool changed, resources, rebuild;
    } cases[] = {
        {usageNormal, 1.4, 1, true, false, false},          {usageConstant, 1, 1, false, false, false},
        {usageConstant, 1, 2, true, true, false},           {usageConstant | usageNoFlags, 1, 2, false, false, false},
        {usageConstantNeedRebuild, 1, 2, true, true, true}, {usageConstantAtDefault, 0, 1, true, true, false},
        {usageConstantAtDefault, 1, 0, true, true, false},  {usageConstantAtDefault, 1, 2, true, false, false},
    };
    for (const auto& [usage, from, to, changed, resources, rebuild] : cases) {
        SCOPED_TRACE(testing::Message() << usage << ": " << from << " to " << to);
        const ObjectPtr object = Add("Transform", scene);
        object->AddDynamicParameter("X", 0.0, "", "", usage);
        object->Parms()["X"].SetValue(from);
        RunFrame(0);
        object->Rebuild();

        object->Parms()["X"].SetValue(static_cast<long>(to));
        EXPECT_EQ(Calc(object, "X"), to);
        EXPECT_EQ(object->HaveCalcValuesChanged(), changed);
        EXPECT_EQ(graph->HaveResourceValuesChanged(), resources);
        EXPECT_EQ(object->NeedRebuild(), rebuild);
    }
}

TEST_F(ObjectTest, ObserversHearOfChangesButNotOfTheirOwn)
{
    plane->AddObserver(listener);
    plane->AddObserver(listener);
    plane->Parms()[Transform::PositionX].AddObserver(listener);

    plane->Parms()[Transform::PositionX].SetValue(1);
    EXPECT_EQ(Calc(plane, "PositionX"), 101);
    plane->Parms()[Transform::PositionX].SetCalcValue(2);
    plane->SetObjectTime({1, 2});
    plane->SetObjectTime({1.000009, 2});
    graph->DestroyObject(plane);

    EXPECT_THAT(listener->events, ElementsAre(etValueChanged, etCalcValueChanged, etObjectTimeChanged,
                                              etChildDisconnected, etParentDisconnected, etObjectDestroyed));
}

TEST_F(ObjectTest, AnOwnerIsToldOnceWhetherOrNotItObserves)
{
    listener->AddDynamicParameter("X", 0.0, "", "", usageNotifyOwner);
    listener->Parms()["X"].SetValue(1);
    listener->Parms()["X"].AddObserver(listener);
    listener->Parms()["X"].SetValue(2);

    EXPECT_THAT(listener->events, ElementsAre(etValueChanged, etValueChanged));
}

TEST_F(ObjectTest, ParametersKeepEverythingWhileOthersComeAndGo)
{
    plane->AddDynamicParameter("Text", "abc");
    plane->AddDynamicParameter("Size", 0.5);
    plane->Parms()["Size"].SetRange("slider,0,9");
    plane->Parms()["Size"].AddObserver(listener);
    EXPECT_FALSE(plane->AddDynamicParameter("Size", 1));

    for (int extra = 0; extra < 100; ++extra)
        plane->AddDynamicParameter(std::to_string(extra), extra);
    plane->RemoveDynamicParameter("Text");
    plane->RemoveDynamicParameter("Visible");

    plane->Parms()["Size"].SetValue("1.5");
    EXPECT_EQ(Calc(plane, "Size"), 101.5);
    EXPECT_EQ(plane->Parms()["Size"].GetRange(), "slider,0,9");
    EXPECT_EQ(plane->Parms()[Transform::PositionX].GetName(), "PositionX");
    EXPECT_EQ(plane->Parms().GetIndex("Text"), -1);
    EXPECT_EQ(Add("Geometry", scene)->Parms().GetIndex("Size"), -1);
}

TEST_F(ObjectTest, UnknownNamesAlwaysReadFalse)
{
    plane->Parms()["Nonsense"].AddObserver(listener);
    plane->Parms()["Nonsense"].SetValue(true);
    plane->Parms()["Nonsense"].SetCalcValue(true);

    EXPECT_FALSE(scene->Parms()["Other"].GetValue().AsBool());
    EXPECT_FALSE(scene->Parms()[-1].GetCalcValue().AsBool());
    EXPECT_THAT(listener->events, ElementsAre());
}

TEST_F(ObjectTest, FindsTheNearestRelativeAndThenTheNext)
{
    const ObjectPtr child = Add("Geometry", plane);
    const ObjectPtr grandchild = Add("Transform", child);
    const ObjectPtr material = plane->GetFirstChild(ctObjectToMaterial);
    const ObjectPtr childsMaterial = child->GetFirstChild(ctObjectToMaterial);

    EXPECT_EQ(grandchild->FindParent(ctSceneToRoot), scene);
    EXPECT_EQ(grandchild->FindParent(ctParentToChild, child), plane);
    EXPECT_EQ(scene->FindChild(ctObjectToMaterial), material);
    EXPECT_EQ(scene->FindChild(ctObjectToMaterial, material), childsMaterial);
    EXPECT_EQ(scene->FindChild(ctObjectToMaterial, childsMaterial), nullptr);
}

TEST_F(ObjectTest, FollowsTheScenesDuration)
{
    const struct {
        TimeMode mode;
        ObjectTime before;
        std::optional<ObjectTime> after;
    } cases[] = {
        {tmTrimTail, {6, 8}, {}},        {tmTrimTail, {2, 8}, {{2, 5}}}, {tmTrimFront, {0, 4}, {}},
        {tmTrimFront, {2, 8}, {{0, 3}}}, {tmStretch, {2, 8}, {{1, 4}}},  {tmNoChange, {2, 8}, {{2, 8}}},
    };
    for (const auto& [mode, before, after] : cases) {
        SCOPED_TRACE(testing::Message() << mode << " from " << before.GetStart());
        graph->DestroyAllObjects();
        graph->SetDuration(10, tmNoChange);
        scene = graph->CreateObject("Scene");
        const ObjectPtr object = AddLiving(before.GetStart(), before.GetEnd());
        const ObjectPtr material = object->GetFirstChild(ctObjectToMaterial);

        EXPECT_EQ(graph->SetDuration(5, mode), !after);
        EXPECT_EQ(material->IsDestroyed(), !after);
        EXPECT_TRUE(after ? object->GetObjectTime() == *after && material->GetObjectTime() == *after
                          : object->IsDestroyed());
    }
}

TEST_F(ObjectTest, StretchesItsMotionsButNothingFromZero)
{
    const ObjectPtr object = AddLiving(2, 4);
    object->AddDynamicParameter("EnterMotionDur", 1.0);
    Set(object, {{"Flags", "fHasMotion|fHasMotionEnter"}});

    object->ChangeDuration(10, 20, tmNoChange);
    object->ChangeDuration(0, 10, tmStretch);
    object->ChangeDurationInPlace(0, 3, tmStretch);
    object->ChangeDurationInPlace(1, 3, tmStretch);

    EXPECT_EQ(Calc(object, "EnterMotionDur"), 2);
    EXPECT_TRUE(object->GetObjectTime() == ObjectTime(2, 8));
}

TEST_F(ObjectTest, KeepsItsChangesUntilItIsAlive)
{
    const ObjectPtr object = AddLiving(5, 6);
    RunFrame(0);
    Set(object, {{"PositionX", 1}});

    RunFrame(1);
    EXPECT_TRUE(object->HaveCalcValuesChanged());
    RunFrame(6.000005);
    EXPECT_FALSE(object->HaveCalcValuesChanged());
}

} // namespace
} // namespace IMGEngine
