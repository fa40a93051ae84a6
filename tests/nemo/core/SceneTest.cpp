#include "nemo/core/GeometryNode.h"
#include "nemo/core/IEngine.h"
#include "nemo/core/NemoScene.h"

#include <gtest/gtest.h>

using namespace Nemo;

namespace {

TEST(Scene, CreatesEveryRegisteredClassByItsExactName)
{
    NemoScene scene;
    const auto engine = GetNemoEngine();
    for (size_t index = 0; index < engine->GetNodeCount(); ++index) {
        const auto node = scene.CreateNode(engine->GetNodeClassName(index), "same name");
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetNodeClassName(), engine->GetNodeClassName(index));
        EXPECT_EQ(node->GetParameterValue("Visible"), Value(1));
    }
    EXPECT_FALSE(scene.CreateNode("planenode", "other"));
    EXPECT_EQ(scene.GetNodeCount(), 1u);
}

TEST(Scene, KeepsParametersForEachObjectInTheKindAssigned)
{
    NemoScene scene;
    const auto plane = std::static_pointer_cast<NemoNode>(scene.CreateNode("PlaneNode", "a"));
    const auto other = scene.CreateNode("PlaneNode", "b");
    EXPECT_EQ(plane->GetClassParmMap().GetCount(), 138u);

    EXPECT_TRUE(plane->SetParameterValue("lights[2].SpotOuter", 3));
    EXPECT_EQ(plane->GetParameterType("lights[2].SpotOuter"), vtLong);
    EXPECT_EQ(plane->GetParameterValue("lights[1].SpotOuter"), Value(25.0));
    EXPECT_EQ(other->GetParameterValue("lights[2].SpotOuter"), Value(25.0));
    EXPECT_FALSE(plane->SetParameterValue("FitMode", 1));
    EXPECT_FALSE(scene.IsParameterValid("a", "FitMode"));

    EXPECT_EQ(scene.GetParameterValue("lights[3].PositionZ"), Value(95.0));
    EXPECT_FALSE(scene.SetParameterValue("lights[4].PositionZ", 1.0));
    EXPECT_TRUE(scene.HaveLightValuesChanged());
    scene.SetParameterValue("lights[1].DiffuseRed", 0.0);
    EXPECT_FALSE(scene.HaveLightValuesChanged());
    scene.SetParameterValue("lights[1].LightType", 0);
    EXPECT_TRUE(scene.HaveLightValuesChanged());
}

TEST(Scene, RefusesAnInputThatTheNodeLacks)
{
    NemoScene scene;
    const auto plane = scene.CreateNode("PlaneNode", "plane");
    const auto mixup = scene.CreateNode("GeometryMixupNode", "mixup");

    EXPECT_FALSE(scene.ConnectNodes(mixup, plane, 2));
    EXPECT_EQ(mixup->GetOutputCount(), 0u);
    EXPECT_TRUE(scene.ConnectNodes(plane, mixup, 3));
    EXPECT_EQ(mixup->GetInputCount(), 4u);
}

TEST(Scene, RebuildsTheHierarchyFromScratchWhenItsGraphChanges)
{
    NemoScene scene;
    const auto a = scene.CreateNode("NullNode", "a");
    const auto b = scene.CreateNode("NullNode", "b");
    scene.CreateNode("InputNode", "no geometry");
    scene.CreateNode("NullNode", "orphan")->SetParameterValue("Parent", "no geometry");
    b->SetParameterValue("Parent", "a");
    ASSERT_EQ(scene.GetRootCount(), 1u);

    a->SetParameterValue("Parent", "b");
    b->SetParameterValue("Parent", "");
    EXPECT_EQ(scene.GetRootNode(0), a) << "A new parent alone is no change";

    scene.SetTargetNode(nullptr);
    ASSERT_EQ(scene.GetRootNode(0), b);
    EXPECT_EQ(scene.GetRootNode(0)->GetChild(0), a);
    EXPECT_FALSE(scene.GetRootNode(0)->GetChild(0)->GetChild(0));
}

} // namespace
