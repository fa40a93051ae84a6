#include "base/File.h"
#include "base/URL.h"
#include "img/adapter/SceneTest.h"
#include "img/adapter/TitleScene.h"
#include "support/TemporaryFolder.h"

using namespace IMGAdapter;
using namespace IMGEngine;

namespace {

class AdapterTest : public SceneTest {
protected:
    AdapterTest() { _engine->Initialize(instanceInternal, nullptr); }

    const std::shared_ptr<IIMGInstance> _engine = CreateIMGInstance();
};

TEST_F(AdapterTest, AllTypesAreRegisteredAndSurviveADocument)
{
    ASSERT_EQ(GraphFactory::GetObjectTypeCount(), 60);
    EXPECT_EQ(GraphFactory::GetObjectTypeIDByName("Scene"), 17);
    EXPECT_EQ(GraphFactory::GetObjectTypeIDByName("RenderNemo"), 59);

    const ObjectPtr plane = _maker.AddDropZone("Plane");
    const ObjectPtr parents[] = {_maker.GetScene(), plane, SceneMaker::MaterialOf(plane), _maker.AddLook({})};
    for (long typeID = 0; typeID < GraphFactory::GetObjectTypeCount(); ++typeID) {
        const ObjectTypePtr& type = GraphFactory::GetObjectType(typeID);
        if (!type->CanConstructObject())
            continue;
        const ObjectPtr object = plane->GetGraphFactory()->CreateObject(type);
        const auto* parent = std::ranges::find_if(parents, [&](auto& each) { return object->CanConnectParent(each); });
        if (parent != std::end(parents))
            plane->GetGraphFactory()->CreateConnection((*parent)->GetChildConnectionType(object), *parent, object);
    }
    Play(64, 36).Draw(1);
    _player->Load(_player->Engine().GetSceneEdit()->WriteSceneToString(""));
    _player->Draw(2);
}

TEST_F(AdapterTest, TheModelReadsATemplateFromItsURL)
{
    _maker.Add("ImageExplicit", {{"DropZone", 3}, {"SourceRefID", 4711}})->SetObjectTime({1, 2.5});
    _maker.Add("ImageExplicit", {{"ImageName", "/art/frame.png"}});
    const long keyframer = _maker.Animate(AddPlane(kRed), "ScaleX", 1, 1.5)->GetObjectID();
    const Support::TemporaryFolder folder;
    const std::string path = folder.Path() + "/50% off.xml";
    ASSERT_TRUE(Base::WriteFileAtomically(path, _maker.ToText()));

    const auto scene = CreateTitleScene();
    for (const std::string& name : {Base::PathToFileURL(path), path}) {
        scene->CreateSceneFromFile(name);
        EXPECT_EQ(scene->GetDuration(), 4);
        EXPECT_THAT(scene->GetInputs(),
                    testing::ElementsAre(testing::FieldsAre(testing::EndsWith("/IMG-Templates/-Assets/DropZone03.jpg"),
                                                            "4711", 1, 2.5, 3),
                                         testing::FieldsAre("/art/frame.png", testing::_, 0, 4, 0)));
        EXPECT_THAT(scene->GetObjects("Keyframer"), testing::ElementsAre(keyframer));
        EXPECT_EQ(scene->GetParmString(keyframer, "ModifyParameters"), "ScaleX");
        EXPECT_EQ(scene->GetKeyValue(keyframer, "ScaleX", 1), 1.5);
    }
}

TEST_F(AdapterTest, WhatIsNoSceneLeavesAnEmptyOne)
{
    _maker.AddDropZone("Plane");
    const std::string document = _maker.ToText();
    const auto edit = _engine->GetSceneEdit();

    const std::string garbage[] = {"", "\xff\xfe not XML", "<other/>", document.substr(0, document.size() / 2)};
    for (const std::string& text : garbage) {
        EXPECT_EQ(edit->CreateSceneFromString(document), 1);
        EXPECT_EQ(edit->CreateSceneFromString(text), -1);
        EXPECT_EQ(edit->GetObjectCount(""), 1);
    }

    edit->CreateSceneFromString(document);
    const long emptyScene = edit->CreateSceneFromFile("file:///no/such%20file.xml");
    EXPECT_EQ(emptyScene, edit->GetObject("Scene", 0));
    EXPECT_EQ(_engine->GetProcessing()->GetInputCount(), 0);
    EXPECT_EQ(edit->GetDuration(), 0);

    ScenePlayer player(edit->WriteSceneToString(""), 16, 9, 5.0);
    EXPECT_TRUE(IsNear(player.Draw(1).At(8, 4), kBlack));
}

TEST_F(AdapterTest, BadIdsAndWrongKindsGiveNeutralValues)
{
    const long plane = _maker.AddDropZone("Plane", {{"Flags", "fDVDButtonGroup|fDVDButtonLabel"}})->GetObjectID();
    const auto edit = _engine->GetSceneEdit();
    edit->CreateSceneFromString(_maker.ToText());
    EXPECT_EQ(edit->GetImageProvider(plane), edit->GetObject("ImageExplicit", 0));
    EXPECT_TRUE(_engine->IsParmBitValueSet(plane, "Flags", "fDVDButtonLabel"));
    EXPECT_FALSE(_engine->IsParmBitValueSet(plane, "Flags", "fProxy"));
    EXPECT_EQ(_engine->GetParmString(plane, "NoSuchParameter"), "");

    for (const long id : {-1L, 999L}) {
        _engine->SetParmDouble(id, "ScaleX", 2);
        EXPECT_EQ(_engine->GetParmDouble(id, "ScaleX"), 0);
        EXPECT_EQ(_engine->GetParmString(id, "Name"), "");
        EXPECT_EQ(edit->GetObjectByID(id), nullptr);
        EXPECT_EQ(edit->GetObject("Plane", id), -1);
        EXPECT_EQ(edit->GetImageProvider(id), -1);
        EXPECT_EQ(_engine->GetGeometry()->GetGeometryBounds(id), Bounds());
        EXPECT_EQ(_engine->GetMouseFeedback()->GetObject(id), -1);
        EXPECT_EQ(_engine->GetProcessing()->GetInputSourceRefID(id), "");
    }

    const auto object = edit->GetObjectByID(plane);
    double channel = 7;
    object->GetTextLayer()->GetFaceColor(channel, channel, channel, channel);
    EXPECT_EQ(channel, 7);
    EXPECT_FALSE(object->GetTextLayer()->ReplaceText("text"));
    EXPECT_EQ(object->GetTextLayer()->GetFontID(0), -1);
    EXPECT_EQ(object->GetKeyframer()->GetKey("PositionX", 0).index, -1);
}

TEST_F(AdapterTest, HandlesAndViewsOutliveTheirSceneHarmlessly)
{
    const long plane = AddPlane(kRed)->GetObjectID();
    IIMGInstance& engine = Play().Engine();
    const auto edit = engine.GetSceneEdit();
    const auto processing = engine.GetProcessing();
    const auto object = edit->GetObjectByID(plane);
    const auto scale = object->GetParameter("ScaleX");
    EXPECT_EQ(object->GetObjectTimeEnd(), 4);

    // Loaded over the attached one, with the same ids.
    edit->CreateSceneFromString(_maker.ToText());
    EXPECT_EQ(object->GetTextLayer(), nullptr);
    EXPECT_EQ(object->GetObjectTimeEnd(), 0);
    EXPECT_EQ(scale->GetCalcValueAsDouble(), 0);
    EXPECT_FALSE(processing->Process());
    EXPECT_TRUE(IsNear(PixelAt(_player->Draw(), 0.5, 0.5), kRed));

    engine.Shutdown();
    EXPECT_EQ(engine.GetSceneEdit(), nullptr);
    EXPECT_EQ(edit->GetObjectCount(""), 0);
    EXPECT_EQ(edit->WriteSceneToString(""), "");
    EXPECT_FALSE(processing->ResourceBegin());
    processing->ReleaseRenderNemo();
}

TEST_F(AdapterTest, TheSceneTakesItsClipsDurationAndStopsAtTheLastFrame)
{
    _maker.Add("Fader", {}, AddPlane(kWhite));
    SceneMaker::Set(_maker.GetScene(), {{"SceneTimeMode", "tmStretch"}});
    ScenePlayer player(_maker.ToText(), 16, 9, 8.0);
    EXPECT_TRUE(IsNear(player.Draw(4).At(8, 4), {128, 128, 128}));

    player.Draw(100);
    EXPECT_NEAR(player.Engine().GetSceneEdit()->GetCurrentTime(), 8 - 1 / 30.0, 1e-9);
    player.Draw(-1);
    EXPECT_EQ(player.Engine().GetSceneEdit()->GetCurrentTime(), 0);
}

TEST_F(AdapterTest, AFrameOfAnUnchangedSceneCarriesNoValuesAndReleasingTakesTheNodes)
{
    _maker.AddDropZone("PIP");
    _engine->GetSceneEdit()->CreateSceneFromString(_maker.ToText());
    Support::NodeGraph compositor;
    const auto scene = compositor.instance->CreateScene();
    const auto processing = _engine->GetProcessing();
    processing->AttachRenderNemo(compositor.instance, scene, 64, 36, 1, 30, 4);
    processing->ResourceBegin();

    const auto countValues = [&] {
        const auto sample = compositor.instance->CreateSample(scene);
        processing->SetSampleRenderNemo(sample);
        EXPECT_TRUE(processing->Process());
        return sample->GetParameterCount();
    };
    EXPECT_GT(countValues(), 0u);
    EXPECT_EQ(countValues(), 0u);

    processing->ReleaseRenderNemo();
    EXPECT_EQ(scene->GetNodeCount(), 0u);
    EXPECT_EQ(scene->GetTargetNode(), nullptr);
}

} // namespace
