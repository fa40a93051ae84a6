#include "support/nemo/NodeGraph.h"

#include <algorithm>

using namespace Nemo;
using namespace Support;

namespace {

constexpr Pixel kBackground = {0, 0, 200};
constexpr Pixel kPicture = {200, 0, 0};
constexpr Pixel kBorder = {0, 255, 0};
constexpr Pixel kShadow = {0, 0, 100};

/// A picture from (160, 90) to (480, 270) over a background.
class PipNodeTest : public testing::Test {
protected:
    PipNodeTest() { graph.Show(graph.Stack({graph.Add("PlaneNode", {}, {graph.AddColour(kBackground)}), pip})); }

    Picture RenderWith(const NodeParameters& parameters)
    {
        NodeGraph::Set(pip, parameters);
        return graph.Render();
    }

    NodeGraph graph{640, 360};
    NodePtr pip = graph.Add("PipNode", {{"PipWidth", 0.5}, {"PipHeight", 0.5}, {"BorderGreen", 1.0}},
                            {graph.AddColour(kPicture)});
};

TEST_F(PipNodeTest, PlacesAndCropsABarePicture)
{
    const Picture frame = RenderWith({{"PipX", 0.125}, {"CropTop", 0.25}});
    EXPECT_EQ(std::ranges::count(frame.pixels, kPicture), 320 * 90);
    EXPECT_EQ(frame.At(320, 180), kPicture);
    EXPECT_EQ(frame.At(639, 269), kPicture);
}

TEST_F(PipNodeTest, BorderIsEquallyThickAllRound)
{
    const Picture frame = RenderWith({{"BorderSize", 0.2}});
    Picture expected = Picture::Filled(640, 360, kBackground);
    for (int y = 90 - 18; y < 270 + 18; ++y) {
        for (int x = 160 - 18; x < 480 + 18; ++x)
            expected.At(x, y) = x >= 160 && x < 480 && y >= 90 && y < 270 ? kPicture : kBorder;
    }
    EXPECT_TRUE(PicturesMatch(frame, expected, 40));
}

TEST_F(PipNodeTest, CornersAreRoundEvenWhenCulledOrOversized)
{
    for (const double curve : {0.5, 1.0}) {
        const Picture frame = RenderWith({{"BorderSize", 0.2}, {"BorderCurve", curve}, {"CullMode", 2}});
        for (const int side : {-1, 1}) {
            for (const int end : {-1, 1}) {
                EXPECT_EQ(frame.At(320 + side * 170, 180 + end * 100), kBackground) << curve;
                EXPECT_EQ(frame.At(320 + side * 100, 180 + end * 40), kPicture) << curve;
            }
        }
    }
}

TEST_F(PipNodeTest, ShadowKeepsItsDirectionWhileThePictureTurns)
{
    for (const double rotation : {0.0, 180.0}) {
        const Picture frame = RenderWith({{"ShadowOffset", 0.1}, {"RotationZ", rotation}});
        EXPECT_TRUE(IsNear(frame.At(481, 180), kShadow)) << rotation;
        EXPECT_TRUE(IsNear(frame.At(543, 180), kShadow)) << rotation;
        EXPECT_EQ(frame.At(544, 180), kBackground) << rotation;
        EXPECT_EQ(frame.At(159, 180), kBackground) << rotation;
    }
    EXPECT_TRUE(IsNear(RenderWith({{"BorderSize", 0.2}}).At(560, 180), kShadow));
}

TEST_F(PipNodeTest, OpacityAndTintApplyOnce)
{
    for (const double border : {0.0, 0.2}) {
        const Picture frame =
            RenderWith({{"Opacity", 0.5}, {"TintRed", 0.5}, {"BorderSize", border}, {"BorderGreen", 0.0}});
        EXPECT_TRUE(IsNear(frame.At(320, 180), {50, 0, 100})) << border;
    }
}

TEST_F(PipNodeTest, ShapeCutsPictureAndShadow)
{
    Picture leftHalf = Picture::Filled(8, 8, {0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        std::fill_n(&leftHalf.At(0, y), 4, Pixel{255, 255, 255});
    graph.scene->ConnectNodes(graph.AddPicture(leftHalf), pip, 1);

    const Picture bare = graph.Render();
    EXPECT_EQ(bare.At(200, 180), kPicture);
    EXPECT_EQ(bare.At(400, 180), kBackground);

    // The shape cuts the picture and its silhouette, then the whole box again.
    const Picture shadowed = RenderWith({{"ShadowOffset", 0.1}});
    EXPECT_EQ(shadowed.At(200, 180), kPicture);
    EXPECT_TRUE(IsNear(shadowed.At(330, 180), kShadow));
    EXPECT_EQ(shadowed.At(400, 180), kBackground);
}

TEST_F(PipNodeTest, LightingSwitchesOnAndOffOnEveryPath)
{
    NodeGraph::Set(pip, {{"lights[0].LightType", 1}});
    for (const NodeParameters& path : {NodeParameters{}, NodeParameters{{"ShadowOffset", 0.1}},
                                       NodeParameters{{"BorderSize", 0.2}, {"BorderCurve", 0.5}}}) {
        NodeGraph::Set(pip, path);
        const auto render = [&](int lighting) { return RenderWith({{"UseLighting", lighting}}).At(320, 180); };
        const Pixel unlit = render(0);
        const Pixel lit = render(1);
        EXPECT_NE(lit, unlit) << path.size();
        EXPECT_NE(lit, kBackground) << path.size();
        EXPECT_EQ(render(0), unlit) << path.size();
    }
}

TEST_F(PipNodeTest, SoftEdgeFollowsEdgeSmooth)
{
    for (const double border : {0.0, 0.2}) {
        NodeGraph::Set(pip, {{"BorderSize", border}, {"EdgeSmooth", 0.0}});
        EXPECT_EQ(graph.Render().At(162, 180), kPicture) << border;
        EXPECT_NE(RenderWith({{"EdgeSmooth", 0.2}}).At(162, 180), kPicture) << border;
        EXPECT_EQ(RenderWith({{"EdgeSmooth", 0.0}}).At(162, 180), kPicture) << border;
    }
}

TEST(PipNodeRows, APictureOfTheFramesSizeStaysUprightOnEitherPath)
{
    constexpr Pixel kTop = {200, 0, 0};
    constexpr Pixel kBottom = {0, 200, 0};
    Picture picture = Picture::Filled(640, 360, kBottom);
    std::fill_n(picture.pixels.begin(), 640 * 180, kTop);

    for (const double border : {0.0, 0.2}) {
        NodeGraph graph(640, 360);
        const NodePtr pip = graph.Add("PipNode", {{"PipWidth", 0.5}, {"PipHeight", 0.5}, {"BorderSize", border}},
                                      {graph.AddPicture(picture)});
        graph.Show(graph.Stack({pip}));
        const Picture frame = graph.Render();
        EXPECT_EQ(frame.At(320, 100), kTop) << "border " << border;
        EXPECT_EQ(frame.At(320, 260), kBottom) << "border " << border;
    }
}

} // namespace
