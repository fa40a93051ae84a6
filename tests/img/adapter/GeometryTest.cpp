#include "img/adapter/SceneTest.h"

using namespace IMGEngine;

namespace {

using GeometryTest = SceneTest;

TEST_F(GeometryTest, ADropZoneShowsItsPictureUprightAndAnUnfedOneShowsNothing)
{
    _maker.AddDropZone("Plane");
    _maker.AddDropZone("Plane");
    EXPECT_TRUE(PicturesMatch(Play().Draw(), Quarters()));
}

TEST_F(GeometryTest, KeyframesMoveAPlaneAndSeekingBackRestoresIt)
{
    _maker.Animate(AddPlane(kRed, {{"ScaleX", 0.2}, {"ScaleY", 0.2}, {"PositionY", 0.25}}), "PositionX", -0.4, 0.4);
    ScenePlayer& player = Play();

    for (const double time : {0.0, 2.0, 3.0, 0.0}) {
        const Area red = AreaOf(player.Draw(time), kRed);
        EXPECT_NEAR(red.CenterX(), 0.1 + 0.2 * time, 0.005) << time;
        EXPECT_NEAR(red.CenterY(), 0.25, 0.005);
        EXPECT_NEAR(red.Width(), 0.2, 0.005);
    }
    EXPECT_EQ(player.GetRebuildCount(), 0);
}

TEST_F(GeometryTest, FadesAndLifetimesTakeEffectInTheirOwnFrame)
{
    AddPlane(kBlue);
    _maker.Add("Fader", {}, AddPlane(kRed));
    AddPlane(kGreen)->SetObjectTime({2.5, 2.9});
    ScenePlayer& player = Play();

    const std::pair<double, Pixel> frames[] = {
        {0, kRed}, {2, {128, 0, 128}}, {2.7, kGreen}, {3, {64, 0, 191}}, {0, kRed}};
    for (const auto& [time, colour] : frames)
        EXPECT_TRUE(IsNear(PixelAt(player.Draw(time), 0.5, 0.5), colour)) << time;
    EXPECT_EQ(player.GetRebuildCount(), 0);
}

TEST_F(GeometryTest, ChildrenFollowTheirParentAndStayWhenItIsHidden)
{
    const ObjectPtr parent = AddPlane(kBlue, {{"PositionX", 0.25}, {"ScaleX", 0.5}, {"ScaleY", 0.5}});
    AddPlane(kRed, {{"PositionY", 0.25}, {"ScaleX", 0.5}, {"ScaleY", 0.5}}, parent);
    ScenePlayer& player = Play();
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.75, 0.375), kRed));
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.75, 0.6), kBlue));

    player.Engine().SetParmBool(parent->GetObjectID(), "Visible", false);
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.75, 0.375), kRed));
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.75, 0.6), kBlack));
    EXPECT_EQ(player.GetRebuildCount(), 0);
}

TEST_F(GeometryTest, PictureInPictureHasBorderRoundCornersAndShadow)
{
    AddPlane(kWhite);
    const ObjectPtr inset = _maker.AddDropZone("PIP", {{"PipWidth", 0.5},
                                                       {"PipHeight", 0.5},
                                                       {"CornerRadius", 0.4},
                                                       {"BorderSize", 0.1},
                                                       {"BorderRed", 1.0},
                                                       {"BorderBlue", 1.0},
                                                       {"ShadowOffset", 0.2},
                                                       {"ShadowDirection", 315.0},
                                                       {"ShadowSoftness", 0.1}});
    ScenePlayer& player = Play(640, 360);
    const Picture frame = player.Draw();
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.4, 0.4), kRed));
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.6, 0.6), kYellow));

    const Area border = AreaOf(frame, {255, 0, 255});
    EXPECT_NEAR(border.CenterX(), 0.5, 0.01);
    EXPECT_NEAR(border.CenterY(), 0.5, 0.01);
    EXPECT_TRUE(IsNear(PixelAt(frame, border.left + 0.004, border.top + 0.004), kWhite));
    EXPECT_GT(AreaOf(frame, {128, 128, 128}, 10).pixelCount, 500);

    player.Engine().SetParmDouble(inset->GetObjectID(), "ShadowOffset", 0);
    player.Engine().SetParmDouble(inset->GetObjectID(), "ShadowOpacity", 0);
    player.Engine().SetParmDouble(inset->GetObjectID(), "GlobalOpacity", 0.5);
    player.Engine().SetParmDouble(inset->GetObjectID(), "ObjectColorAlpha", 0.5);
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.4, 0.4), {255, 191, 191}));
}

TEST_F(GeometryTest, APeelTurnsItsPictureAwayAndShowsTheSecondImageOnItsBack)
{
    AddPlane(kWhite);
    const ObjectPtr peel = _maker.AddDropZone("Peel", {{"BackSide", "bsSecondary"}, {"Radius", 8.0}});
    SceneMaker::Set(SceneMaker::MaterialOf(peel), {{"SecondImage", _maker.Add("ImageExplicit")->GetObjectID()}});
    _maker.Animate(peel, "Progress", 0, 1);
    ScenePlayer& player = Play();
    constexpr Pixel back{255, 0, 255};
    player.SetInput(1, Picture::Filled(2, 2, back));

    EXPECT_TRUE(PicturesMatch(player.Draw(0), Quarters(), 2, 0.02));
    const Picture halfway = player.Draw(2);
    EXPECT_GT(AreaOf(halfway, back, 100).pixelCount, 1000);
    EXPECT_GT(AreaOf(halfway, kWhite).pixelCount, 10'000);
}

TEST_F(GeometryTest, AWipeRevealsItsPictureOverWhatIsBehind)
{
    AddPlane(kWhite);
    _maker.Animate(_maker.AddDropZone("Wipe", {{"Shape", "shRound"}}), "Progress", 0, 1);
    ScenePlayer& player = Play();

    EXPECT_TRUE(IsNear(PixelAt(player.Draw(0), 0.45, 0.45), kWhite));
    const Picture halfway = player.Draw(2);
    EXPECT_TRUE(IsNear(PixelAt(halfway, 0.45, 0.45), kRed));
    EXPECT_TRUE(IsNear(PixelAt(halfway, 0.02, 0.02), kWhite));
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(4), 0.1, 0.9), kBlue));
}

TEST_F(GeometryTest, AVideoWallSplitsItsPictureIntoCellsThatShrinkInPlace)
{
    const ObjectPtr wall = _maker.AddDropZone("VideoWall", {{"Rows", 2}, {"Columns", 2}});
    _maker.Add("Transformer", {{"AffectsDivision", "Cells"}, {"FinalScaleX", -1.0}, {"FinalScaleY", -1.0}}, wall);
    ScenePlayer& player = Play();
    EXPECT_TRUE(PicturesMatch(player.Draw(0), Quarters()));

    const Area green = AreaOf(player.Draw(2), kGreen);
    EXPECT_NEAR(green.CenterX(), 0.75, 0.01);
    EXPECT_NEAR(green.CenterY(), 0.25, 0.01);
    EXPECT_NEAR(green.Width(), 0.25, 0.01);
}

TEST_F(GeometryTest, ADeformerIsDrawnFlat)
{
    _maker.AddDropZone("Swirl", {{"InnerAngle", 200}});
    EXPECT_TRUE(PicturesMatch(Play().Draw(), Quarters()));
}

TEST_F(GeometryTest, AnIMGPlanePlacesItsPictureItself)
{
    const ObjectPtr plane = _maker.AddDropZone("IMGPlane", {{"FillPosX", 0.25}});
    SceneMaker::Set(SceneMaker::MaterialOf(plane), {{"FillY", 0.25}});

    const Area red = AreaOf(Play().Draw(), kRed);
    EXPECT_NEAR(red.right, 0.75, 0.01);
    EXPECT_NEAR(red.bottom, 0.5, 0.01);
}

TEST_F(GeometryTest, ALightShadesThePlanesThatAskForItWhileItIsAlive)
{
    const ObjectPtr lit = AddPlane(kWhite);
    SceneMaker::Set(SceneMaker::MaterialOf(lit), WithColour("SpecularColor", kBlack, {{"UseLighting", true}}));
    AddPlane(kWhite, {{"PositionX", 0.9}});
    const Settings spot{{"Type", "ltSpot"}, {"SpotInnerAngle", 8.0}, {"SpotOuterAngle", 14.0}};
    _maker.Add("Light", WithColour("Diffuse", kRed, spot))->SetObjectTime({0, 2});
    ScenePlayer& player = Play();

    const Picture frame = player.Draw(1);
    EXPECT_GT(PixelAt(frame, 0.5, 0.5).red, PixelAt(frame, 0.5, 0.5).green + 60);
    EXPECT_LT(PixelAt(frame, 0.05, 0.05).red, 60);
    EXPECT_TRUE(IsNear(PixelAt(frame, 0.95, 0.5), kWhite));
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(3), 0.05, 0.05), kWhite));
}

TEST_F(GeometryTest, DepthDecidesOnlyAmongObjectsThatAskForIt)
{
    const ObjectPtr near = AddPlane(kRed, {{"DepthTest", true}, {"PositionZ", -10.0}});
    AddPlane(kBlue, {{"DepthTest", true}});
    ScenePlayer& player = Play();
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.5, 0.5), kRed));

    player.Engine().SetParmBool(near->GetObjectID(), "DepthTest", false);
    EXPECT_TRUE(IsNear(PixelAt(player.Draw(), 0.5, 0.5), kBlue));
}

} // namespace
