#include "support/nemo/NodeGraph.h"

using namespace Support;

namespace {

constexpr Pixel kRed = {255, 0, 0};
constexpr Pixel kGreen = {0, 255, 0};
constexpr Pixel kBlue = {0, 0, 255};
constexpr Pixel kWhite = {255, 255, 255};
constexpr int kWidth = 96;
constexpr int kHeight = 64;

/// Geometry with a red picture, over a blue background.
class GeometryOverBlue : public testing::Test {
protected:
    NodePtr Show(const char* className, const NodeParameters& parameters = {}, NodePtr second = nullptr)
    {
        NodePtr node = graph.Add(className, parameters, {graph.AddColour(kRed), second});
        graph.Show(graph.Stack({Background(), node}));
        return node;
    }

    NodePtr Background() { return graph.Add("PlaneNode", {}, {graph.AddColour(kBlue)}); }

    static Picture RedBox(int left, int top, int right, int bottom)
    {
        Picture picture = Picture::Filled(kWidth, kHeight, kBlue);
        for (int y = top; y < bottom; ++y)
            std::fill_n(&picture.At(left, y), right - left, kRed);
        return picture;
    }

    NodeGraph graph{kWidth, kHeight};
};

using GeometryWipeNode = GeometryOverBlue;
using PeelNode = GeometryOverBlue;

TEST_F(GeometryWipeNode, GoesFromNothingToEverything)
{
    const NodePtr wipe = Show("GeometryWipeNode", {{"Repeat", 4}});
    for (int type = 0; type <= 10; ++type) {
        for (const int direction : {0, 90, 180, 270}) {
            for (const int progress : {0, 1}) {
                graph.Set(wipe, {{"Type", type}, {"Direction", direction}, {"Progress", progress}});
                EXPECT_TRUE(PicturesMatch(graph.Render(), RedBox(0, 0, kWidth, progress * kHeight)))
                    << type << " at " << direction;
            }
        }
    }
    graph.Set(wipe, {{"Type", 11}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), RedBox(0, 0, 0, 0)));
}

TEST_F(GeometryWipeNode, RevealsTheRightPart)
{
    const struct {
        int type;
        int direction;
        double progress;
        Picture expected;
    } cases[] = {
        {6, 0, 0.25, RedBox(0, 0, 24, 64)},    {6, 90, 0.25, RedBox(0, 0, 96, 16)},
        {0, 0, 0.25, RedBox(0, 0, 24, 64)},    {8, 0, 0.5, RedBox(48, 0, 96, 64)},
        {9, 0, 0.5, RedBox(0, 0, 96, 32)},     {5, 0, 0.5, RedBox(24, 16, 72, 48)},
        {2, 180, 0.5, RedBox(48, 32, 96, 64)}, {2, -90, 0.5, RedBox(0, 32, 48, 64)},
    };
    for (const auto& [type, direction, progress, expected] : cases) {
        Show("GeometryWipeNode", {{"Type", type}, {"Direction", direction}, {"Progress", progress}});
        EXPECT_TRUE(PicturesMatch(graph.Render(), expected)) << type << " at " << direction;
    }
}

TEST_F(GeometryWipeNode, TwoCornersShareAScene)
{
    const auto corner = [&](int direction) {
        return graph.Add("GeometryWipeNode", {{"Type", 2}, {"Direction", direction}}, {graph.AddColour(kRed)});
    };
    graph.Show(graph.Stack({Background(), corner(0), corner(90)}));
    EXPECT_TRUE(PicturesMatch(graph.Render(), RedBox(0, 0, 96, 32)));
}

TEST_F(GeometryWipeNode, LeadsWithItsBorder)
{
    Show("GeometryWipeNode", {{"Type", 6}, {"BorderSize", 0.25}, {"BorderColorGreen", 1}});
    const Picture picture = graph.Render();
    EXPECT_EQ(picture.At(35, 32), kRed);
    EXPECT_EQ(picture.At(36, 32), kGreen);
    EXPECT_EQ(picture.At(59, 32), kGreen);
    EXPECT_EQ(picture.At(60, 32), kBlue);
}

TEST_F(GeometryWipeNode, EveryShapeCanBeLit)
{
    const NodePtr wipe = Show("GeometryWipeNode", {{"UseLighting", 1}, {"lights[0].LightType", 1}});
    for (int type = 0; type <= 10; ++type) {
        graph.Set(wipe, {{"Type", type}});
        graph.Render();
    }
}

TEST_F(PeelNode, CurlsThePageOverAndShowsItsBack)
{
    const NodePtr peel = Show("PeelNode", {}, graph.AddColour(kGreen));
    EXPECT_TRUE(PicturesMatch(graph.Render(), RedBox(0, 0, kWidth, kHeight), 2, 0.03));
    graph.Set(peel, {{"Position", -1}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), RedBox(0, 0, 0, 0)));

    graph.Set(peel, {{"Position", 0}, {"Curl", 180}, {"UseBackImage", 1}});
    for (const auto& [useColour, back] : {std::pair(1, kWhite), std::pair(0, kGreen)}) {
        graph.Set(peel, {{"UseBackColor", useColour}});
        const Picture picture = graph.Render();
        EXPECT_EQ(picture.At(4, 32), kRed);
        EXPECT_EQ(picture.At(9, 32), back);
        EXPECT_EQ(picture.At(48, 32), back);
        EXPECT_EQ(picture.At(51, 32), kBlue);
    }
}

TEST_F(PeelNode, LeavesNoBuffersBehind)
{
    const NodePtr peel = Show("PeelNode", {{"NumberOfSubdivisions", 8}});
    const auto animate = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            graph.Set(peel, {{"Position", frame / 300.0}});
            graph.Render();
        }
        return graph.CountGLObjects();
    };
    const int objects = animate(5);
    EXPECT_EQ(animate(300), objects);
}

TEST_F(GeometryOverBlue, ExtremeCountsAreBounded)
{
    const std::pair<const char*, NodeParameters> cases[] = {
        {"MirrorNode", {{"ImageCount", 500}, {"Scale", 1}}},
        {"MirrorNode", {{"ImageCount", -1}}},
        {"ReplicateNode", {{"HorizontalCount", 11}, {"VerticalCount", 10}}},
        {"ReplicateNode", {{"HorizontalCount", -1}, {"VerticalCount", -1}}},
        {"ReplicateNode", {{"HorizontalCount", 0}}},
        {"PeelNode", {{"NumberOfSubdivisions", 300}}},
        {"PeelNode", {{"NumberOfSubdivisions", 1}}},
        {"PeelNode", {{"Radius", 0}, {"Position", 0}}},
    };
    for (const auto& [className, parameters] : cases) {
        Show(className, parameters);
        graph.Render();
    }
}

TEST(GeometryNodes, AreLitLikeAPlane)
{
    NodeGraph graph(32, 32);
    const NodeParameters litGrey = {
        {"UseLighting", 1}, {"lights[0].LightType", 1}, {"TintRed", 0.5}, {"TintGreen", 0.5}, {"TintBlue", 0.5}};
    const auto render = [&](const char* className, NodeParameters parameters) {
        parameters.insert(parameters.end(), litGrey.begin(), litGrey.end());
        graph.Show(graph.Add(className, parameters, {graph.AddColour(kWhite), graph.AddColour(kGreen)}));
        return graph.Render();
    };
    const Picture plane = render("PlaneNode", {});

    const std::pair<const char*, NodeParameters> flat[] = {
        {"MirrorNode", {{"ImageCount", 2}}},
        {"ReplicateNode", {{"HorizontalCount", 2}}},
        {"PeelNode", {}},
        {"PeelNode", {{"UseBackColor", 0}, {"UseBackImage", 1}}},
        {"PeelNode", {{"UseBackColor", 0}}},
    };
    for (const auto& [className, parameters] : flat) {
        // The page lies one pixel left of and above the frame.
        const double edge = className == std::string_view("PeelNode") ? 2.0 / 32 : 0;
        EXPECT_TRUE(PicturesMatch(render(className, parameters), plane, 1, edge)) << className;
    }

    // The page's back has a shader of its own.
    const Picture back = render("PeelNode", {{"Position", 0}, {"Curl", 180}});
    EXPECT_FALSE(IsNear(back.At(8, 16), kWhite, 16)) << back.At(8, 16);
}

TEST(MirrorNode, HalvesEachCopy)
{
    NodeGraph graph(64, 64);
    Picture bands = Picture::Filled(1, 8, kGreen);
    bands.At(0, 0) = kRed;
    graph.Show(graph.Add("MirrorNode", {{"ImageCount", 3}}, {graph.AddPicture(bands)}));
    const Picture picture = graph.Render();
    for (const int top : {16, 24, 28}) {
        EXPECT_EQ(picture.At(32, top - 1), kGreen) << top;
        EXPECT_EQ(picture.At(32, top), kRed) << top;
    }
}

TEST(ReplicateNode, RepeatsThePictureUpright)
{
    const Picture quarters = {2, 2, {kRed, kGreen, kBlue, kWhite}};
    NodeGraph graph(60, 40);
    graph.Show(
        graph.Add("ReplicateNode", {{"HorizontalCount", 3}, {"VerticalCount", 2}}, {graph.AddPicture(quarters)}));
    const Picture picture = graph.Render();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(picture.At(10 * column + 5, 10 * row + 5), quarters.At(column % 2, row % 2));
    }
}

} // namespace
