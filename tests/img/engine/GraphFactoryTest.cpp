#include "img/engine/Stage.h"
#include "img/engine/SurfaceTypes.h"
#include "img/engine/Traverser.h"

namespace IMGEngine {
namespace {

using StageTypes::kSurfaceTypes;
using testing::ElementsAre;

class GraphFactoryTest : public Stage {
protected:
    GraphFactoryTest()
        : Stage(kSurfaceTypes)
    {
    }

    static ObjectPtr MaterialOf(const ObjectPtr& geometry) { return geometry->GetFirstChild(ctObjectToMaterial); }
    long NewID(long wantedID = kNoID) const { return graph->CreateObject("Transform", true, wantedID)->GetObjectID(); }
};

/// Notes the last change of the scene's raster and frame rate.
struct Follower : Object {
    static constexpr char ClassName[] = "Follower";
    using MyType = TypeOf<Follower, Object>;
    using Object::Object;

    void SnapTime(double duration) override { frameDuration = duration; }
    bool ChangeResolution(long, long, double, long, long, double, double change) override
    {
        aspectChange = change;
        return true;
    }

    double frameDuration = 0;
    double aspectChange = 0;
};

TEST_F(GraphFactoryTest, TypesInheritNamesParametersAndRules)
{
    const ObjectTypePtr wipe = GraphFactory::GetObjectTypeByName("Wipe");
    EXPECT_EQ(wipe->GetObjectTypeID(), GraphFactory::GetObjectTypeCount() - 1);
    EXPECT_EQ(wipe->GetFullName(), "Object.Transform.Geometry.Wipe");
    EXPECT_EQ(StageTypes::Wipe::Shape, 30);
    EXPECT_EQ(scene->GetObjectType()->GetChildConnectionType(wipe), ctSceneToRoot);
    EXPECT_EQ(wipe->GetChildConnectionType(GraphFactory::GetObjectTypeByName("Material")), ctObjectToMaterial);
    EXPECT_EQ(wipe->GetChildConnectionType(scene->GetObjectType()), ctMAX);
    EXPECT_EQ(graph->CreateObject("wipe"), nullptr);
}

TEST_F(GraphFactoryTest, ReusesFreedIDsLowestFirstButNeverHoles)
{
    EXPECT_EQ(scene->Parms()[Object::Name].GetValue().AsString(), "Scene.1");
    EXPECT_EQ(graph->GetObjectByRefID(1001), scene);
    EXPECT_THAT((std::array{NewID(), NewID(), NewID(7), NewID(7)}), ElementsAre(2, 3, 7, 8));

    graph->DestroyObject(graph->GetObjectByID(7));
    graph->DestroyObject(graph->GetObjectByID(2));
    EXPECT_THAT((std::array{NewID(), NewID(), NewID()}), ElementsAre(2, 7, 9));
}

TEST_F(GraphFactoryTest, LookupsByClassFollowTheGraph)
{
    const ObjectPtr first = Add("Geometry", scene);
    const ObjectPtr second = Add("Wipe", scene);
    const ObjectPtr third = Add("Geometry", scene);
    EXPECT_EQ(graph->GetObject("Geometry", 1), second);

    graph->DestroyObject(first);
    EXPECT_EQ(graph->GetObject("Geometry", 1), third);
    EXPECT_EQ(graph->GetObject("Geometry", 2), nullptr);
    EXPECT_EQ(graph->GetObjectCount("Material"), 2);
}

TEST_F(GraphFactoryTest, FreesEverythingOnceEmptiedAndFinalized)
{
    GraphFactoryPtr factory = GraphFactory::CreateGraphFactory();
    const std::weak_ptr<Object> plane = factory->CreateObject("Geometry");
    const std::weak_ptr<Object> material = MaterialOf(plane.lock());
    material.lock()->SetEngineData(this);

    factory->DestroyAllObjects();
    EXPECT_TRUE(plane.expired());
    EXPECT_TRUE(factory->FinalizeDestroyedObject(factory->GetDestroyedObject()));
    EXPECT_TRUE(material.expired());
    EXPECT_EQ(factory.use_count(), 1);
}

TEST_F(GraphFactoryTest, DestroysChildrenOnlyOnRequestAndSharedDependentsLast)
{
    const ObjectPtr render = graph->CreateObject("RenderEngine");
    const ObjectPtr group = Add("Transform", scene);
    const ObjectPtr plane = Add("Geometry", group);
    const ObjectPtr child = Add("Transform", plane);
    const ObjectPtr material = MaterialOf(plane);
    const ObjectPtr twin = graph->DuplicateObject(plane, true, false);

    graph->DestroyObject(plane);
    EXPECT_FALSE(child->IsDestroyed() || material->IsDestroyed());
    graph->DestroyObject(group, true);
    EXPECT_THAT(graph->GetObjects(), ElementsAre(scene, render));
    graph->DestroyAllButRenderEngine();
    EXPECT_THAT(graph->GetObjects(), ElementsAre(render));
}

TEST_F(GraphFactoryTest, ADuplicateHasTheValuesButItsOwnIdentity)
{
    const ObjectPtr plane = Add("Geometry", scene);
    plane->AddDynamicParameter("Extra", 0.0);
    Set(plane, {{"Extra", 7}, {"ScaleX", 2}});

    const ObjectPtr copy = graph->DuplicateObject(plane, true, true);
    EXPECT_EQ(Calc(copy, "Extra") * Calc(copy, "ScaleX"), 14);
    EXPECT_NE(Calc(copy, "SourceRefID"), Calc(plane, "SourceRefID"));
    EXPECT_THAT(copy->GetChildObjects(ctObjectToMaterial), ElementsAre(testing::Ne(MaterialOf(plane))));
    EXPECT_THAT(scene->GetChildObjects(ctSceneToRoot), ElementsAre(plane, copy));
}

TEST_F(GraphFactoryTest, AReplacementTakesOverPlaceAndUsers)
{
    const ObjectPtr image = Add("ImageProvider", scene);
    const ObjectPtr other = Add("ImageProvider", scene);
    const ObjectPtr material = MaterialOf(Add("Geometry", scene));
    Set(material, {{"MainImage", image->GetObjectID()}});

    const ObjectPtr replacement = graph->CreateObject("ImageProvider");
    graph->ReplaceObject(image, replacement, true);
    EXPECT_EQ(Calc(material, "MainImage"), replacement->GetObjectID());
    EXPECT_THAT(scene->GetChildObjects(ctSceneToImage), ElementsAre(replacement, other));
    EXPECT_TRUE(image->IsDestroyed());
}

TEST_F(GraphFactoryTest, TraversersSortByClassAndFollowChanges)
{
    const ObjectPtr plane = Add("Geometry", scene);
    const TraverserPtr traverser = graph->CreateTraverser("Material;-Transform");
    traverser->SetRootObject(scene);
    EXPECT_THAT(traverser->GetProcessList(), ElementsAre(MaterialOf(plane), plane));

    const ObjectPtr last = Add("Transform", plane);
    const ObjectPtr first = graph->CreateObject("Transform");
    const ConnectionPtr connection =
        graph->CreateConnection(ctParentToChild, plane, first, plane->Children().Get(ctParentToChild, 0));
    EXPECT_EQ(traverser->GetProcessList(false).size(), 2u);
    EXPECT_THAT(traverser->GetProcessList(), ElementsAre(MaterialOf(plane), first, last, plane));

    graph->MoveConnection(connection, nullptr);
    EXPECT_THAT(traverser->GetProcessList(), ElementsAre(MaterialOf(plane), last, first, plane));

    first->SetNeedRebuild(true);
    EXPECT_TRUE(traverser->ProcessMemberFunction(&Object::Rebuild, &Object::NeedRebuild, true, true));
    EXPECT_FALSE(first->NeedRebuild());
    EXPECT_EQ(graph->DestroyTraverser(traverser), 1);
}

TEST_F(GraphFactoryTest, ModesDecideWhoIsAliveAndInNaturalPosition)
{
    const ObjectPtr late = Add("Transform", scene);
    late->SetObjectTime({5, 6});

    graph->SetIMGMode(imShowAll);
    graph->SetCurrentTime(1);
    EXPECT_TRUE(Calc(late, "Alive") && graph->GetRenderNaturalPosition());

    graph->SetIMGMode(imDefault);
    graph->SetCurrentTime(11);
    EXPECT_FALSE(Calc(late, "Alive") || graph->GetRenderNaturalPosition());
    EXPECT_EQ(graph->GetCurrentTime(), 1);
}

TEST_F(GraphFactoryTest, FixesUpAnOldSceneOnce)
{
    scene->AddDynamicParameter("SceneVersion", 0);
    const ObjectPtr image = Add("ImageProvider", scene);
    image->SetObjectTime({2, 16});
    const ObjectPtr round = Add("Wipe", scene, {{"Shape", "shRound"}});
    const ObjectPtr diamond = Add("Wipe", scene);
    Set(MaterialOf(diamond), {{"MainImage", image->GetObjectID()}});

    graph->FixupSceneForNemo(scene);
    graph->FixupSceneForNemo(scene);
    EXPECT_EQ(MaterialOf(round)->Parms()["CullMode"].GetValue().AsString(), "cmFrontFace");
    EXPECT_EQ(MaterialOf(diamond)->Parms()["CullMode"].GetValue().AsString(), "cmBackFace");
    EXPECT_TRUE(diamond->GetObjectTime() == ObjectTime(2, 10));
}

TEST(GraphFactorySettings, TellObjectsOfAspectChangesAndOfTheOldFrameRate)
{
    const TestGraph graph({Follower::MyType::ConstructType});
    const auto follower = std::static_pointer_cast<Follower>(graph->CreateObject("Follower"));

    EXPECT_TRUE(graph->SetResolution(1280, 720, 1));
    EXPECT_EQ(follower->aspectChange, 1);
    graph->SetResolution(720, 480, 0.9);
    EXPECT_DOUBLE_EQ(follower->aspectChange, 0.759375);

    graph->SetFPS(30);
    graph->SetFPS(25);
    EXPECT_EQ(follower->frameDuration, 1.0 / 30);
}

} // namespace
} // namespace IMGEngine
