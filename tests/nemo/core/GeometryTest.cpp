#include "nemo/core/TestPictures.h"
#include "support/nemo/NodeGraph.h"

#include <utility>

using namespace Nemo;
using namespace Support;

namespace {

const NodeParameters kBlueTint = {{"TintRed", 0.0}, {"TintGreen", 0.0}};
const NodeParameters kLitGrey = {{"UseLighting", 1}, {"TintRed", 0.5}, {"TintGreen", 0.5}, {"TintBlue", 0.5}};

Pixel Grey(int level)
{
    return {uint8_t(level), uint8_t(level), uint8_t(level)};
}

TEST(Geometry, IsPlacedInUnitsOfTheFrameBelowItsParent)
{
    const Picture black = Picture::Filled(1280, 720, kBlack);
    NodeGraph graph(1280, 720);
    const NodePtr parent = graph.Add("NullNode");
    NodePtr plane = graph.Add("PlaneNode", {{"Parent", parent->GetNodeName()}, {"ScaleX", 0.5}, {"ScaleY", 0.5}});
    graph.Show(graph.Stack({parent, plane}));
    EXPECT_TRUE(PicturesMatch(graph.Render(), WithBox(black, 320, 959, 180, 539, kWhite), 0));

    graph.Set(plane, {{"PositionX", 0.25}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), WithBox(black, 640, 1279, 180, 539, kWhite), 0));

    graph.Set(parent, {{"PositionY", 0.25}, {"RotationZ", 180.0}, {"Visible", 0}, {"Opacity", 0.0}, {"Width", 9.0}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), WithBox(black, 0, 639, 0, 359, kWhite), 0));

    graph.scene->DestroyNode(std::exchange(plane, nullptr));
    EXPECT_TRUE(PicturesMatch(graph.Render(), black, 0));
}

TEST(Geometry, BlendsInInputOrder)
{
    NodeGraph graph;
    const NodePtr front = graph.Add("PlaneNode", {{"Opacity", 0.5}});
    graph.Show(graph.Stack({graph.Add("PlaneNode", kBlueTint), front}));
    EXPECT_TRUE(IsNear(graph.Render().At(9, 9), {128, 128, 255}, 1));

    graph.Set(front, {{"SpecialBlend", 5}});
    EXPECT_TRUE(IsNear(graph.Render().At(9, 9), {128, 128, 128, 128}, 1)) << "An unknown blend replaces";
    graph.Set(front, {{"CullMode", 1}});
    EXPECT_EQ(graph.Render().At(9, 9), kBlue);
}

TEST(Geometry, TheNearerPlaneWinsInEitherOrderFrameAfterFrame)
{
    // With a larger output, the geometry does not draw into the first framebuffer of the device.
    InstanceSettings settings = NodeGraph::Settings(64, 36);
    settings.output.width = 128;
    NodeGraph graph(settings);
    const NodePtr blue = graph.Add("PlaneNode", kBlueTint);
    graph.Set(blue, {{"UseDepth", 1}});
    const NodePtr white = graph.Add("PlaneNode", {{"UseDepth", 1}});
    graph.Show(graph.Stack({blue, white}));

    for (double z = 20; z > -20; z -= 10) {
        graph.Set(blue, {{"PositionZ", z}});
        graph.Set(white, {{"PositionZ", z - 1}});
        EXPECT_EQ(graph.Render().At(64, 18), kBlue);
        graph.Set(blue, {{"PositionZ", z - 2}});
        EXPECT_EQ(graph.Render().At(64, 18), kWhite);
    }
}

TEST(Geometry, EachPictureStartsWithAnEmptyDepthBuffer)
{
    // The small blue plane lies nearer than the plane that shows its picture, which must not be hidden by it.
    for (const bool inMixup : {true, false}) {
        NodeGraph graph;
        const NodePtr nearer =
            graph.Add("PlaneNode", {{"UseDepth", 1}, {"PositionZ", 10.0}, {"ScaleX", 0.5}, {"ScaleY", 0.5}});
        graph.Set(nearer, kBlueTint);
        const NodePtr behind = graph.Add("PlaneNode", {{"UseDepth", 1}}, {graph.Stack({nearer})});
        graph.Show(inMixup ? graph.Stack({behind}) : behind);
        EXPECT_EQ(graph.Render().At(32, 18), kBlue) << (inMixup ? "In" : "Outside") << " a geometry mixup";
    }
}

TEST(Geometry, SoftensItsEdge)
{
    NodeGraph graph(25, 25);
    const NodePtr plane = graph.Add("PlaneNode");
    graph.Show(graph.Stack({plane}));
    EXPECT_EQ(graph.Render().At(12, 0), kWhite);

    // The shader made for a sharp edge has no soft one, so a node must not keep it.
    graph.Set(plane, {{"EdgeSmooth", 0.1}});
    const Picture frame = graph.Render();
    EXPECT_TRUE(IsNear(frame.At(12, 0), Grey(102), 1));
    EXPECT_EQ(frame.At(12, 12), kWhite);

    graph.Set(plane, {{"EdgeSmooth", 0.0}});
    EXPECT_EQ(graph.Render().At(12, 0), kWhite);
}

TEST(Geometry, MapsItsFillAndCutsItOutWithItsShape)
{
    NodeGraph graph;
    const NodePtr redThenBlue = graph.AddPicture(WithBox(Picture::Filled(64, 36, kBlue), 0, 32, 0, 35, kRed));
    const NodePtr leftHalf = graph.AddPicture(WithBox(Picture::Filled(64, 36, {0, 0, 0, 0}), 0, 31, 0, 35, kBlack));
    const auto render = [&](const NodeParameters& parameters, const std::vector<NodePtr>& inputs) {
        graph.Show(graph.Stack({graph.Add("PlaneNode", parameters, inputs)}));
        const Picture frame = graph.Render();
        return std::pair(frame.At(0, 9), frame.At(63, 9));
    };

    EXPECT_EQ(render({{"FillWidth", 2.0}, {"FillX", 0.25}}, {redThenBlue}), std::pair(kRed, kRed));
    EXPECT_EQ(render({}, {redThenBlue, leftHalf}), std::pair(kRed, kBlack));
    EXPECT_EQ(render({{"ShapeInvert", 1}}, {redThenBlue, leftHalf}), std::pair(kBlack, kBlue));
    EXPECT_EQ(render({}, {nullptr, leftHalf}), std::pair(kWhite, kBlack));
    EXPECT_EQ(render({}, {redThenBlue, redThenBlue}), std::pair(kRed, kBlue));

    const NodePtr plane = graph.Add("PlaneNode", {}, {redThenBlue, leftHalf});
    graph.Show(graph.Stack({plane}));
    EXPECT_EQ(graph.Render().At(63, 9), kBlack);
    graph.Set(plane, {{"ShapeInvert", 1}});
    EXPECT_EQ(graph.Render().At(63, 9), kBlue) << "The same node inverts its shape once asked to";
}

TEST(Geometry, AnInputThatGivesNoPictureCountsAsUnconnected)
{
    NodeGraph graph;
    const NodePtr fill = graph.Add("PlaneNode", kBlueTint);
    graph.Show(graph.Add("PlaneNode", {}, {fill}));
    EXPECT_EQ(graph.Render().At(9, 9), kBlue);
    graph.Set(fill, {{"Visible", 0}});
    EXPECT_EQ(graph.Render().At(9, 9), kWhite);
}

TEST(Geometry, EveryNodeFollowsTheScenesLights)
{
    NodeGraph graph;
    const NodePtr left = graph.Add("PlaneNode", kLitGrey);
    const NodePtr right = graph.Add("PlaneNode", kLitGrey);
    graph.Set(left, {{"ScaleX", 0.25}, {"PositionX", -0.25}});
    graph.Set(right, {{"ScaleX", 0.25}, {"PositionX", 0.25}, {"RotationY", 180.0}});
    graph.Show(graph.Stack({left, right}));
    const auto bothAre = [&](int level) {
        const Picture expected =
            WithBox(WithBox(Picture::Filled(64, 36, kBlack), 8, 23, 0, 35, Grey(level)), 40, 55, 0, 35, Grey(level));
        return PicturesMatch(graph.Render(), expected, 1);
    };

    graph.scene->SetParameterValue("lights[2].LightType", 0);
    EXPECT_TRUE(bothAre(128)) << "Light 2 alone does not switch lighting on";
    graph.scene->SetParameterValue("lights[2].LightType", 7);
    graph.scene->SetParameterValue("lights[0].LightType", 0);
    EXPECT_TRUE(bothAre(136));
    graph.scene->SetParameterValue("lights[0].RotationY", 60.0);
    EXPECT_TRUE(bothAre(72));
}

TEST(Geometry, PointLightsFallOffAndSpotsHaveACone)
{
    NodeGraph graph(65, 37);
    const NodePtr plane = graph.Add("PlaneNode", kLitGrey);
    graph.Set(plane, {{"matSpecularRed", 0.0}, {"lights[1].LightType", 1}, {"lights[1].PositionZ", 0.0}});
    graph.Show(plane);

    // At a distance of 100 the light is halved; its highlight has no red.
    Picture frame = graph.Render();
    EXPECT_TRUE(IsNear(frame.At(32, 18), {68, 195, 195}));
    EXPECT_TRUE(IsNear(frame.At(0, 18), Grey(49)));

    graph.Set(plane, {{"lights[1].LightType", 2}});
    frame = graph.Render();
    EXPECT_TRUE(IsNear(frame.At(32, 18), {68, 195, 195}));
    EXPECT_EQ(frame.At(0, 18), kBlack);
}

TEST(Geometry, HasThreeSpecialColourModes)
{
    NodeGraph graph;
    const NodePtr fill = graph.AddColour({0, 0, 255, 255});
    const NodePtr code = graph.AddColour({3, 0, 3, 3});
    const std::tuple<NodeParameters, std::vector<NodePtr>, Pixel> cases[] = {
        {{{"VornShape", 1}, {"Opacity", 0.5}}, {fill, code}, kBlue},
        {{{"VornShape", 1}}, {fill, fill}, {0, 0, 0, 0}},
        {{{"VornShape", 1}}, {fill}, kBlue},
        {{{"VornShape", 1}, {"TintDVDMask", 1}}, {fill, code}, {0, 0, 0, 0}},
        {{{"TintDVDMask", 1}}, {fill}, kWhite},
        {{{"TintDVDSim", 1}, {"TintGreen", 0.0}}, {fill}, {255, 0, 255}},
    };
    for (const auto& [parameters, inputs, expected] : cases) {
        graph.Show(graph.Add("PlaneNode", parameters, inputs));
        EXPECT_EQ(graph.Render().At(9, 9), expected);
    }
}

} // namespace
