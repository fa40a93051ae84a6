#include "img/engine/Stage.h"
#include "img/engine/ValueUtilities.h"
#include "img/objects/StandardTypes.h"

#include <numeric>

namespace IMGObjectsStandard {
namespace {

using namespace IMGEngine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class StandardObjectsTest : public Stage {
protected:
    StandardObjectsTest()
        : Stage(StandardTypes())
    {
    }

    std::string Write() const { return graph->WriteToArchiveXMLString(scene, {.includeScene = true}).AsString(); }

    /// Reads a document into `copy`, and answers its first object of a class.
    ObjectPtr Read(const std::string& document, const char* className)
    {
        copy->DestroyAllObjects();
        EXPECT_TRUE(copy->ReadFromArchiveXMLString(document));
        return copy->GetObject(className, 0);
    }

    static std::string Text(const ObjectPtr& object, const char* name)
    {
        return object->Parms()[name].GetValue().AsString();
    }

    /// Takes out everything from each `first` to the end of the following `last`.
    static std::string Without(std::string text, std::string_view first, std::string_view last)
    {
        for (size_t start; (start = text.find(first)) != std::string::npos;)
            text.erase(start, text.find(last, start + first.size()) + last.size() - start);
        return text;
    }

    TestGraph copy;
    ObjectPtr plane = Add("Plane", scene);
    ObjectPtr material = plane->GetFirstChild(ctObjectToMaterial);
};

TEST_F(StandardObjectsTest, MappingsAreWholeGroupsThatNameParameters)
{
    for (const ObjectTypeConstructor construct : StandardTypes()) {
        const ObjectPtr object = graph->CreateObject(construct()->GetSimpleName());
        const size_t nodeGroup = object->IsKindOf("Filter") ? 1 : 5;
        for (const auto& [mapping, group] :
             {std::pair("NemoParameters", nodeGroup), std::pair("Parameters3DServer", size_t{4})}) {
            if (object->Parms().GetIndex(mapping) < 0)
                continue;
            const auto fields = ValueUtilities::SplitList(Text(object, mapping));
            EXPECT_EQ(fields.size() % group, 0u) << Text(object, "Name");
            for (size_t field = 0; field < fields.size(); field += group)
                EXPECT_GE(object->Parms().GetIndex(fields[field]), 0) << Text(object, "Name") << ' ' << fields[field];
        }
    }
}

TEST_F(StandardObjectsTest, LegacyDocumentLastsTenSecondsAndAProxyLeavesTheFactoryAlone)
{
    plane->SetObjectTime({0.25, 0.5});
    const ObjectPtr read = Read(Without(Write(), " Ver=\"", "\""), "Plane");
    EXPECT_EQ(copy->GetDuration(), 10);
    EXPECT_EQ(copy->GetFPS(), 29.97);
    EXPECT_EQ(read->GetObjectTime(), ObjectTime(2.5, 5));

    Set(scene, {{"SceneDuration", 3.0}, {"Flags", Object::fProxy}});
    EXPECT_EQ(Calc(Read(Write(), "Scene"), "SceneDuration"), 3);
    EXPECT_EQ(copy->GetDuration(), 10);
}

TEST_F(StandardObjectsTest, SceneDurationSnapsToFramesButCoversTheScenesTime)
{
    scene->SetObjectTime({0, 4});
    Set(scene, {{"SceneDuration", 4.99}});
    scene->SnapTime(1.0 / 30);
    EXPECT_DOUBLE_EQ(Calc(scene, "SceneDuration"), 5);

    scene->SetObjectTime({0, 5.5});
    scene->SnapTime(0);
    EXPECT_EQ(Calc(scene, "SceneDuration"), 5.5);
}

TEST_F(StandardObjectsTest, IconSurvivesADocumentUpToItsLimit)
{
    std::vector<unsigned char> bytes(IEmbeddedIcons::kIconSizeLimit);
    std::iota(bytes.begin(), bytes.end(), 0);
    const long largest = std::ssize(bytes) - 1;
    IEmbeddedIcons& icons = *scene->FindInterface<IEmbeddedIcons>();
    ASSERT_TRUE(icons.SetIconData(largest, bytes.data()));
    ASSERT_TRUE(icons.SetIconData(largest, icons.GetIconData()));
    Set(scene, {{"IconFileName", "internal"}});

    std::string document = Write();
    const IEmbeddedIcons& read = *Read(document, "Scene")->FindInterface<IEmbeddedIcons>();
    ASSERT_EQ(read.GetIconSizeInBytes(), largest);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end() - 1, read.GetIconData()));

    const size_t start = document.find("<imgSceneIcon");
    document.replace(start, document.find("</imgSceneIcon>") - start, "<imgSceneIcon>");
    EXPECT_FALSE(Read(document, "Scene")->FindInterface<IEmbeddedIcons>()->GetIconData());

    EXPECT_FALSE(icons.SetIconData(largest + 1, bytes.data()));
    EXPECT_FALSE(icons.SetIconData(-1, bytes.data()));
    EXPECT_EQ(icons.GetIconSizeInBytes(), 0);
}

TEST_F(StandardObjectsTest, GeometryOwnsOneMaterialAndANullObjectNone)
{
    Add("NullObject", scene);
    EXPECT_EQ(graph->GetObjectCount("Material"), 1);

    const ObjectPtr read = Read(Write(), "Plane");
    EXPECT_EQ(read->GetChildObjects(ctObjectToMaterial), copy->GetObjects("Material"));
    EXPECT_EQ(copy->GetObjectCount("Material"), 1);
    copy->DestroyObject(read);
    EXPECT_EQ(copy->GetObjectCount("Material"), 0);
}

TEST_F(StandardObjectsTest, MaterialImagesFollowTheirProvidersToNewIDs)
{
    const ObjectPtr image = Add("ImageProvider", scene);
    Set(material, {{"MainImage", image->GetObjectID()}, {"ShapeImage", image->GetObjectID()}});
    const std::string document = Write();

    // What the document's objects were called is taken, so all of them are renamed as they are read.
    copy->DestroyAllObjects();
    for (int taken = 0; taken < 4; ++taken)
        copy->CreateObject("Plane");
    ASSERT_TRUE(copy->ReadFromArchiveXMLString(document));
    const ObjectPtr readImage = copy->GetObject("ImageProvider", 0);
    const ObjectPtr readPlane = copy->GetObject("Plane", 4);
    ASSERT_TRUE(readImage && readPlane);
    ASSERT_NE(readImage->GetObjectID(), image->GetObjectID());

    const ObjectPtr readMaterial = readPlane->GetFirstChild(ctObjectToMaterial);
    EXPECT_EQ(readMaterial->Parms()["MainImage"].GetValue().AsID(), readImage->GetObjectID());
    EXPECT_EQ(readMaterial->Parms()["ShapeImage"].GetValue().AsID(), readImage->GetObjectID());
    EXPECT_EQ(readMaterial->Parms()["SecondImage"].GetValue().AsID(), -1);
}

TEST_F(StandardObjectsTest, ObjectColourOverridesTheMaterialChannelByChannel)
{
    graph->CreateConnection(ctObjectToMaterial, plane, graph->CreateObject("Filter"));
    Set(plane, {{"ObjectColorRed", 0.5}});
    RunFrame(0);
    EXPECT_EQ(Calc(material, "DiffuseColorRed"), 0.5);
    EXPECT_EQ(Calc(material, "DiffuseColorGreen"), 1);
    EXPECT_EQ(Text(material, "DiffuseColorRed"), Text(material, "DiffuseColorGreen"));

    Set(plane, {{"ObjectColorRed", -1.0}});
    RunFrame(0);
    EXPECT_EQ(Calc(material, "DiffuseColorRed"), 1);

    // These frames run in the order of creation, and a behaviour has to come before its geometry.
    const ObjectPtr fader = graph->CreateObject("Fader");
    const ObjectPtr faded = Add("Plane", scene);
    graph->CreateConnection(ctObjectToBehavior, faded, fader);
    RunFrame(5);
    EXPECT_NEAR(Calc(faded->GetFirstChild(ctObjectToMaterial), "DiffuseColorAlpha"), 0.5, 1e-6);
}

TEST_F(StandardObjectsTest, NewAspectAdjustsWidthAndTexturePlacement)
{
    Set(plane, {{"AutoAdjustAspect", true}});
    Set(material, {{"AutoAspectZoom", true}});
    graph->SetResolution(1280, 720, 1);
    EXPECT_EQ(Calc(plane, "Width"), 1);

    graph->SetResolution(720, 720, 1);
    EXPECT_NEAR(Calc(plane, "Width"), 1.7778, 1e-4);
    EXPECT_DOUBLE_EQ(Calc(material, "TexturePercentX"), 0.5625);
    EXPECT_DOUBLE_EQ(Calc(material, "TexturePositionX"), 0.21875);
    EXPECT_EQ(Calc(scene, "SceneWidth"), 720);
    EXPECT_EQ(Calc(scene, "SceneHeight"), 720);
}

TEST_F(StandardObjectsTest, LightOnTheSceneForcesUpdatesOnlyWhileEditing)
{
    for (const IMGModes mode : {imDefault, imEditLayers}) {
        graph->SetIMGMode(mode);
        Add("Light", scene);
        EXPECT_EQ(Calc(scene, "ForceLightUpdate") != 0, mode == imEditLayers);
        EXPECT_EQ(Calc(plane, "ForceLightUpdate") != 0, mode == imEditLayers);
    }
}

TEST_F(StandardObjectsTest, PeelFollowsTheBackSideThatIsRead)
{
    Add("Peel", scene, {{"BackSide", "bsSecondary"}});
    const ObjectPtr read = Read(Write(), "Peel");
    EXPECT_EQ(Calc(read, "UseBackColor"), 0);
    EXPECT_EQ(Calc(read, "UseBackImage"), 1);
}

TEST_F(StandardObjectsTest, PIPNeedsNewResourcesOnlyWhenSoftnessLeavesZero)
{
    const ObjectPtr pip = Add("PIP", scene);
    for (const auto& [softness, changes] : {std::pair(0.1, true), std::pair(0.2, false)}) {
        RunFrame(0);
        Set(pip, {{"Softness", softness}});
        EXPECT_EQ(graph->HaveResourceValuesChanged(), changes);
    }
}

TEST_F(StandardObjectsTest, VideoWallBuildsItsGridOnceFromWhatItWasCreatedOrReadWith)
{
    const ObjectPtr wall = Add("VideoWall", scene, {{"Rows", 2}, {"Columns", 2}, {"CellParent", "cpColumns"}});
    RunFrame(0);
    EXPECT_EQ(wall->GetItemCount("Rows"), 4);
    EXPECT_EQ(wall->GetItemCount("Columns"), 4);
    EXPECT_EQ(wall->GetItemCount("Cells"), 16);
    for (const auto& [name, value] : {std::pair("SegmentX", -0.375),
                                      {"SegmentY", 0.375},
                                      {"FillLeft", 0},
                                      {"FillBottom", 0.75},
                                      {"FillWidth", 0.25}})
        EXPECT_EQ(CalcOfItems(wall, "Cells", name).front(), value) << name;

    Add("Fader", wall, {{"AffectsDivision", "Cells"}, {"MultiTiming", 1.0}});
    Set(scene, {{"SceneDuration", 10.0}});
    const ObjectPtr read = Read(Write(), "VideoWall");
    EXPECT_THAT(CalcOfItems(read, "Cells", "SegmentY"), ElementsAre(0.25, -0.25, 0.25, -0.25));
    EXPECT_THAT(CalcOfItems(read, "Cells", "MaterialID"),
                testing::Each(read->GetFirstChild(ctObjectToMaterial)->GetObjectID()));
    RunFrame(*copy, 3.75);
    EXPECT_THAT(CalcOfItems(read, "Cells", "ObjectColorAlpha"), ElementsAre(0, 0.5, 1, 1));

    Set(wall, {{"Rows", 2'000'000'000}});
    EXPECT_EQ(Read(Write(), "VideoWall")->GetItemCount("Rows"), 100);
}

TEST_F(StandardObjectsTest, DocumentsKeepStagesButNeitherPresetsNorGlyphShaders)
{
    Add("Wipe", scene);
    Add("BoxBlurFilter", plane);
    Add("ImageFilter", scene);
    Add("GlyphShader", material);
    const ObjectPtr blur = Add("Blur", material, {{"TextureStage", "5"}});

    const std::string document = Write();
    for (const char* absent : {"Nemo", "3DServer", "ShaderNames", "GlyphShader"})
        EXPECT_THAT(document, Not(HasSubstr(absent)));

    const ObjectPtr read = Read(document, "Blur");
    EXPECT_EQ(Text(read, "TextureStage"), "5");
    EXPECT_EQ(Text(read, "NemoPixelOperation"), Text(blur, "NemoPixelOperation"));
    EXPECT_EQ(Text(copy->GetObject("Wipe", 0), "NemoObject"), "GeometryWipeNode");
    EXPECT_EQ(Text(copy->GetObject("ImageFilter", 0), "NemoFilter"), "ImageFilterNode");
}

} // namespace
} // namespace IMGObjectsStandard
