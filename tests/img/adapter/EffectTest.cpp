#include "img/adapter/SceneTest.h"

using namespace IMGEngine;

namespace {

using EffectTest = SceneTest;

const SceneMaker::Settings kHalfSize{{"ScaleX", 0.5}, {"ScaleY", 0.5}};

TEST_F(EffectTest, AFilterOnAnImageKeepsTheOutlineAndOneOnTheResultSoftensIt)
{
    AddPlane(kWhite);
    const ObjectPtr plane = _maker.AddDropZone("Plane", kHalfSize);
    const ObjectPtr blur = _maker.Add("BoxBlurFilter", {{"AmountHorizontal", 30.0}}, plane);
    ScenePlayer& player = Play();

    Picture frame = player.Draw();
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.5, 0.35), {128, 128, 0}, 30));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.245, 0.35), kWhite));

    player.Engine().SetParmString(blur->GetObjectID(), "TextureStage", "3");
    frame = player.Draw();
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.25, 0.35), {255, 128, 128}, 30));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.05, 0.05), kWhite));

    player.Engine().SetParmBool(plane->GetObjectID(), "Visible", false);
    EXPECT_TRUE(PicturesMatch(player.Draw(), Picture::Filled(320, 180, kWhite)));
}

TEST_F(EffectTest, ASceneIsFilteredBlendedWithItselfAndDimmed)
{
    AddPlane(kRed);
    _maker.Add("ImageFilter", {{"ChannelOutputs", "grba"}});
    _maker.Add("Filter");
    EXPECT_TRUE(IsNear(PixelAt(Play().Draw(), 0.5, 0.5), kGreen));

    SceneMaker::Set(_maker.GetScene(),
                    {{"BlendFilterWithOriginal", true}, {"BlendFilterWithOriginalMode", "bfoLighten"}});
    EXPECT_TRUE(IsNear(PixelAt(Play().Draw(), 0.5, 0.5), kYellow));

    SceneMaker::Set(_maker.GetScene(), {{"Opacity", 0.5}});
    EXPECT_TRUE(IsNear(PixelAt(Play().Draw(), 0.5, 0.5), {128, 128, 0}));
}

TEST_F(EffectTest, ANullObjectBlendsItsTwoChildren)
{
    AddPlane(kBlue);
    const ObjectPtr matte = _maker.Add("NullObject", {{"BlendType", "btoAlphaMatte"}});
    AddPlane(kRed, {}, matte);
    AddPlane(kWhite, kHalfSize, matte);

    const Picture frame = Play().Draw();
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.5, 0.5), kRed));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.1, 0.1), kBlue));
}

TEST_F(EffectTest, AShapeImageAloneCutsOutTheColour)
{
    AddPlane(kBlue);
    SceneMaker::Set(SceneMaker::MaterialOf(AddPlane(kRed)),
                    {{"ShapeImage", _maker.Add("ImageExplicit")->GetObjectID()}});
    ScenePlayer& player = Play();
    Picture shape = Picture::Filled(2, 2, {0, 0, 0, 0});
    shape.At(0, 0) = kGreen;
    player.SetInput(0, shape);

    const Picture frame = player.Draw();
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.1, 0.1), kRed));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.9, 0.9), kBlue));
}

TEST_F(EffectTest, AGradientWipeRemovesThePictureInTheOrderOfItsGradient)
{
    AddPlane(kWhite);
    const ObjectPtr material = SceneMaker::MaterialOf(_maker.AddDropZone("Plane"));
    const ObjectPtr ramp = _maker.Add("ImageGradient", {{"ColorComponents", "0.0;0.0;0.0;0.0;1.0;1.0;1.0;1.0"}});
    _maker.Animate(_maker.Add("GradientWipe", {}, material), "Progress", 0, 1);

    for (const char* slot : {"ShapeImage", "SecondImage"}) {
        SceneMaker::Set(material, {{"ShapeImage", -1}, {slot, ramp->GetObjectID()}});
        EXPECT_TRUE(PicturesMatch(Play().Draw(0), Quarters())) << slot;
        EXPECT_NEAR(AreaOf(_player->Draw(2), kWhite).pixelCount, 320 * 180 / 2, 2000) << slot;
    }
}

TEST_F(EffectTest, AComputedImageFollowsItsParameters)
{
    const ObjectPtr gradient = _maker.Add("ImageGradient", {{"ColorComponents", "0.0;1.0;0.0;0.0;1.0;1.0;0.0;0.0"}});
    AddPlane(kBlue);
    SceneMaker::Set(SceneMaker::MaterialOf(_maker.Add("Plane")), {{"MainImage", gradient->GetObjectID()}});
    ScenePlayer& player = Play();
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.5, 0.5), kRed));

    player.Engine().SetParmString(gradient->GetObjectID(), "AlphaComponents", "0.0;0.5;1.0;0.5");
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.5, 0.5), {128, 0, 128}));
    EXPECT_EQ(player.GetRebuildCount(), 0);

    player.Engine().SetParmDouble(gradient->GetObjectID(), "Width", 1e9);
    player.Engine().SetParmDouble(gradient->GetObjectID(), "Angle", 90);
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.5, 0.5), kBlue));
}

TEST_F(EffectTest, EveryShaderRuns)
{
    for (const char* type :
         {"Shader", "Blur", "GaussianBlur", "LinearBlur", "LumaKeyer", "RadialBlur", "RadialBlurDir", "ShapeAndFill"}) {
        SceneMaker maker;
        maker.Add(type, {}, SceneMaker::MaterialOf(maker.AddDropZone("Plane")));
        ScenePlayer player(maker.ToText(), 64, 36);
        player.SetInput(0, Picture::Filled(2, 2, kWhite));
        EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.5, 0.5), kWhite, 10)) << type;
    }
}

} // namespace
