#include "base/File.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "img/engine/Stage.h"
#include "img/engine/SurfaceTypes.h"
#include "support/TemporaryContainer.h"

namespace IMGEngine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class DocumentTest : public Stage {
protected:
    DocumentTest()
        : Stage(StageTypes::kSurfaceTypes)
    {
        Set(material, {{"MainImage", image->GetObjectID()}});
    }

    std::string Write(const ObjectPtr& root, const WriteOptions& options = {}) const
    {
        return root->GetGraphFactory()->WriteToArchiveXMLString(root, options).AsString();
    }

    ObjectPtr Read(const std::string& objects, const std::string& connections = "") const
    {
        return other->ReadFromArchiveXMLString("<imgDocument><imgObjectList>" + objects
                                               + "</imgObjectList><imgConnectionList>" + connections
                                               + "</imgConnectionList></imgDocument>");
    }

    static ObjectPtr ImageOf(const ObjectPtr& geometry)
    {
        const long imageID = geometry->GetFirstChild(ctObjectToMaterial)->Parms()["MainImage"].GetValue().AsID();
        return geometry->GetGraphFactory()->GetObjectByID(imageID);
    }

    const Support::TemporaryContainer container;
    const TestGraph other;
    const ObjectPtr plane = Add("Geometry", scene);
    const ObjectPtr material = plane->GetFirstChild(ctObjectToMaterial);
    const ObjectPtr image = Add("ImageProvider", scene);
};

TEST_F(DocumentTest, ASceneReadsBackAsItWasWritten)
{
    const Values values = {
        {"Title", "Tom & Jerry <1>"},    {"Hint", "add a face"},
        {"Count", 1000000000},           {"Shape", Value::FromInt64(0x123456789ABCDEF)},
        {"Bytes", Value("\x12\xAB", 2)}, {"Picture", PI_Paths_BuildDocPath("a.png")},
    };
    const ObjectPtr inputs = Add("Template", scene);
    inputs->AddDynamicParameter("Picture", "", "filename");
    inputs->AddDynamicParameter("Bytes", Value("", 0));
    inputs->AddDynamicParameter("Shape", Value::FromInt64(1L << 40));
    inputs->AddDynamicParameter("Count", 0, "slider,0,1", "", usageGrouped);
    inputs->AddDynamicParameter("Hint", "");
    inputs->AddDynamicParameter("Title", "Untitled");
    inputs->FindInterface<ITemplate>()->AddMapping("Count", "Nobody", "ScaleX", "Count*2");
    Set(inputs, values);
    Set(plane, {{"RotationZ", 12.5}, {"Visible", false}});

    const std::string text = Write(scene);
    EXPECT_THAT(text, HasSubstr(R"(<imgParm Name="Picture">?{AllDocuments}a.png<)"));
    EXPECT_THAT(text, HasSubstr(R"(<imgConnection FromID="2" ToID="3" Type="ctObjectToMaterial"/>)"));
    EXPECT_THAT(text, Not(HasSubstr("PositionX")));

    const ObjectPtr copy = other->ReadFromArchiveXMLString(text);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Write(copy), text);
    for (const auto& [name, value] : values)
        EXPECT_TRUE(other->GetObject("Template", 0)->Parms()[name].GetCalcValue() == value) << name;
    EXPECT_GE(other->GetNextRefID(), graph->GetNextRefID());
}

TEST_F(DocumentTest, SnapshotsHoldWhatDocumentsLeaveOut)
{
    graph->CreateConnection(ctRenderToScene, graph->CreateObject("RenderEngine"), scene);
    material->SetNoSerialize(true);
    Set(plane, {{"Alive", false}});

    EXPECT_THAT(Write(scene), Not(testing::ContainsRegex("Material|Alive|Render")));
    EXPECT_THAT(graph->WriteStateToArchiveXMLString(scene).AsString(), testing::ContainsRegex("Alive.*Material"));
}

TEST_F(DocumentTest, WhatIsReachedTwiceIsWrittenOnce)
{
    graph->CreateConnection(ctObjectToMaterial, Add("Transform", scene), material);

    other->ReadFromArchiveXMLString(Write(scene, {.addReferencedObjects = true, .includeScene = true}));
    EXPECT_EQ(other->GetObjectCount(), graph->GetObjectCount());
    EXPECT_EQ(other->GetObject("Material", 0)->Parents().GetCount(ctObjectToMaterial), 2);
}

TEST_F(DocumentTest, PastedCopiesGetNewIDsAndTheirReferencesFollow)
{
    const std::string text = Write(plane, {.addReferencedObjects = true});
    const ObjectPtr first = graph->ReadFromArchiveXMLString(text, {.asCopies = true});
    const ObjectPtr second = graph->ReadFromArchiveXMLString(text, plane, {.asCopies = true});

    EXPECT_THAT(scene->GetChildObjects(ctSceneToImage), ElementsAre(image, ImageOf(first), ImageOf(second)));
    EXPECT_TRUE(first->Parents().IsEmpty());
    EXPECT_EQ(second->GetFirstParent(ctParentToChild), plane);
    EXPECT_EQ((std::set{Calc(plane, "SourceRefID"), Calc(first, "SourceRefID"), Calc(second, "SourceRefID")}).size(),
              3u);
}

TEST_F(DocumentTest, ALaterListLeavesTheIDsOfAnEarlierOneAlone)
{
    // Both lists hold the image with id 4. The first keeps it, so the second maps it.
    const ObjectPtr roots[] = {plane, plane};
    const Value text = graph->MultiWriteToArchiveXMLString(roots, {.addReferencedObjects = true});

    std::vector<ObjectPtr> read;
    other->ReadFromArchiveXMLString(text.AsString(), {}, &read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_THAT(other->GetObjects("ImageProvider"), ElementsAre(ImageOf(read[0]), ImageOf(read[1])));
}

TEST_F(DocumentTest, FilesAreReadThroughClassFilters)
{
    const std::string file = PI_Paths_BuildDocPath("scene.xml");
    ASSERT_TRUE(graph->WriteToArchiveXML(file, scene));
    EXPECT_THAT(*Base::ReadFile(file), HasSubstr(R"(Name="?{AllDocuments}scene.xml" Type="Scene" Version="1.2")"));

    const ObjectPtr root = other->ReadFromArchiveXML(
        file, {.includeClasses = "Scene,Transform;Material", .excludeClasses = "Material", .rootClass = "Geometry"});
    EXPECT_THAT(other->GetObjects(), ElementsAre(other->GetCurrentScene(), root));
    EXPECT_EQ(other->ReadFromArchiveXML(file + ".missing"), nullptr);
}

TEST_F(DocumentTest, OlderTimesAreFractionsOfTheScene)
{
    other->SetDuration(10, tmNoChange);
    const auto readTime = [&](const std::string& version) {
        return Read(R"(<imgObject Type="Transform"><imgObjectTime Start="0.25" End="0.5" )" + version
                    + "/></imgObject>")
            ->GetObjectTime();
    };
    EXPECT_TRUE(readTime("") == ObjectTime(2.5, 5));
    EXPECT_TRUE(readTime(R"(Ver="2")") == ObjectTime(0.25, 0.5));
}

TEST_F(DocumentTest, WhatWouldBreakTheGraphIsSkipped)
{
    const ObjectPtr root = Read(R"(<imgObject Type="Object" ID="2"/><imgObject Type="Camera" ID="3"/>
        <imgObject Type="Transform" ID="4"/><imgObject Type="Transform" ID="2147483647"/>)",
                                R"(<imgConnection Type="ctParentToChild" FromID="4" ToID="2147483647"/>
        <imgConnection Type="ctParentToChild" FromID="2147483647" ToID="4"/>
        <imgConnection Type="ctParentToChild" FromID="4" ToID="4"/>
        <imgConnection Type="ctMAX" FromID="4" ToID="2147483647"/>
        <imgConnection Type="nonsense" FromID="4" ToID="2147483647"/>)");

    const ObjectPtr child = other->GetObjectByID(5);
    EXPECT_THAT(other->GetObjects(), ElementsAre(root, child));
    EXPECT_THAT(root->Children().GetAll(), ElementsAre(child->Parents().Get(ctParentToChild, 0)));
    EXPECT_TRUE(root->Parents().IsEmpty());
}

TEST_F(DocumentTest, NoChainIsTooLongOrTooBranchedToWalk)
{
    for (const auto& [length, strands] : {std::pair(1000, 1), std::pair(20, 4)}) {
        other->DestroyAllObjects();
        std::string objects;
        std::string connections;
        for (int id = 0; id < length; ++id) {
            objects += Base::Format(R"(<imgObject Type="Transform" ID="%d"/>)", id);
            for (int strand = 0; strand < strands; ++strand)
                connections +=
                    Base::Format(R"(<imgConnection Type="ctParentToChild" FromID="%d" ToID="%d"/>)", id, id + 1);
        }

        const ObjectPtr root = Read(objects, connections);
        EXPECT_EQ(other->GetObjectCount(), length);
        EXPECT_FALSE(other->IsDescendant(root, other->GetObjectByID(length - 1)));
        EXPECT_THAT(Write(root), HasSubstr(R"(ToID="8")"));
    }
}

} // namespace
} // namespace IMGEngine
