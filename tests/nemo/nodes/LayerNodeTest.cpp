#include "support/nemo/NodeGraph.h"

#include <algorithm>

using namespace Nemo;
using namespace Support;

namespace {

constexpr Pixel kBlue = {0, 0, 255};
constexpr Pixel kWhite = {255, 255, 255};

template <class Element>
Value Data(const std::vector<Element>& elements)
{
    return Value::FromData(std::as_bytes(std::span(elements)));
}

/// Layers over a blue background, in a frame whose pixels are the unit of "Size" and "Blur".
class LayerNodeTest : public testing::Test {
protected:
    NodePtr ShowLayer(std::string_view className, const NodeParameters& parameters)
    {
        NodePtr layer = graph.Add(className, parameters);
        graph.Show(graph.Stack({graph.Add("PlaneNode", {}, {graph.AddColour(kBlue)}), layer}));
        return layer;
    }

    /// From (310, 190) to (410, 290).
    NodePtr ShowSquare() { return ShowLayer("CustomGeometryNode", {{"Width", 100.0 / 720}, {"Height", 100.0 / 480}}); }

    /// An arch from (180, 360) to (540, 360) whose crown is at (360, 240).
    NodePtr ShowArch()
    {
        return ShowLayer("TextLayerNode",
                         {{"CustomVB", Data<Float3>({{-0.25f, -0.25f, 0}, {0, 0.25f, 0}, {0.25f, -0.25f, 0}})},
                          {"CustomIB", Data<uint16_t>({0, 1, 2})},
                          {"CustomTB2", Data<Float2>({{0, 0}, {0.5f, 0}, {1, 1}})},
                          {"UsageTB2", "txuFloat2"}});
    }

    NodeGraph graph{720, 480};
};

TEST_F(LayerNodeTest, SizeGrowsAndShrinksTheShape)
{
    const NodePtr square = ShowSquare();
    for (const auto& [size, side] : {std::pair(0, 100), {3, 106}, {-3, 96}, {20, 140}}) {
        NodeGraph::Set(square, {{"Size", size}});
        const Picture frame = graph.Render();
        EXPECT_EQ(std::ranges::count(frame.pixels, kWhite), side * side) << size;
        EXPECT_EQ(std::ranges::count(frame.pixels, kBlue), 720 * 480 - side * side) << size;
    }
}

TEST_F(LayerNodeTest, BlurSoftensOnlyTheEdge)
{
    const NodePtr square = ShowSquare();
    NodeGraph::Set(square, {{"Blur", 2}});
    const Picture frame = graph.Render();
    for (int step = 0; step <= 5; ++step)
        EXPECT_NEAR(frame.At(307 + step, 240).red, 51 * step, 1);

    NodeGraph::Set(square, {{"Size", 3}});
    EXPECT_NEAR(graph.Render().At(305, 240).red, 51, 1);
}

TEST_F(LayerNodeTest, PassesShowNothingOfEarlierFrames)
{
    const NodePtr arch = ShowArch();
    NodeGraph::Set(arch, {{"Size", 7}, {"Blur", 9}, {"ScaleX", 0.3}, {"ScaleY", 0.3}, {"RotationZ", 30.0}});
    const Picture first = graph.Render();
    NodeGraph::Set(arch, {{"ScaleX", 20.0}, {"ScaleY", 20.0}});
    graph.Render();
    NodeGraph::Set(arch, {{"ScaleX", 0.3}, {"ScaleY", 0.3}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), first, 0));
}

TEST_F(LayerNodeTest, SnippetsReadFreeParametersAndMayMoveVertices)
{
    NodeGraph::Set(ShowSquare(), {{"PixelAdditionalParameters", "uniform vec4 paint;"},
                                  {"PixelPostSampleOperation", "color = paint;"},
                                  {"VertexPostVertexOperation", "gl_Position.x += 0.5 * gl_Position.w;"},
                                  {"paint", "#{0.25,0.5,0.75,1}"},
                                  {"Blur", 1}});
    const Picture frame = graph.Render();
    EXPECT_TRUE(IsNear(frame.At(540, 240), {64, 128, 191}));
    EXPECT_EQ(frame.At(360, 240), kBlue);
}

TEST_F(LayerNodeTest, FollowsItsStreamsAndRefusesBadOnes)
{
    const NodePtr square = ShowSquare();
    graph.Render();
    NodeGraph::Set(square, {{"UsageTB3", "txuColor"}});
    for (const Float4& colour : {Float4{1, 0, 0, 1}, Float4{0, 1, 0, 1}}) {
        NodeGraph::Set(square, {{"CustomTB3", Data(std::vector(4, colour))}});
        EXPECT_EQ(graph.Render().At(360, 240), (Pixel{uint8_t(255 * colour[0]), uint8_t(255 * colour[1]), 0}));
    }

    // As many indices as the shared quad has: the background would suffer if they were written there.
    NodeGraph::Set(square, {{"CustomIB", Data<uint16_t>({0, 1, 2, 0, 2, 4})}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), Picture::Filled(720, 480, kBlue), 0));

    NodeGraph::Set(square, {{"UsageTB3", 5}});
    graph.Render(isNodeFailed);
}

TEST_F(LayerNodeTest, ShapeCutsTheLayerThroughItsOwnCoordinates)
{
    Picture leftHalf = Picture::Filled(8, 8, {0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        std::fill_n(&leftHalf.At(0, y), 4, kWhite);
    const NodePtr square = ShowSquare();
    graph.scene->ConnectNodes(graph.AddPicture(leftHalf), square, 1);

    // Set 0 lends its coordinates to set 1, but the shape is sampled only with coordinates of its own.
    EXPECT_EQ(graph.Render().At(400, 240), kWhite);
    NodeGraph::Set(square, {{"CustomTB1", Data<Float2>({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}});
    for (const int size : {0, 2}) {
        NodeGraph::Set(square, {{"Size", size}});
        const Picture frame = graph.Render();
        EXPECT_EQ(frame.At(320, 240), kWhite) << size;
        EXPECT_EQ(frame.At(400, 240), kBlue) << size;
    }
}

TEST_F(LayerNodeTest, LightingSwitchesOnAndOff)
{
    for (const bool text : {false, true}) {
        const NodePtr layer = text ? ShowArch() : ShowSquare();
        for (const int spread : {0, 2}) {
            // Grey, which the light cannot turn white.
            NodeGraph::Set(layer, {{"Size", spread},
                                   {"Blur", spread},
                                   {"lights[0].LightType", 1},
                                   {"TintRed", 0.5},
                                   {"TintGreen", 0.5},
                                   {"TintBlue", 0.5}});
            const auto render = [&](int lighting) {
                NodeGraph::Set(layer, {{"UseLighting", lighting}});
                return graph.Render().At(360, 245);
            };
            const Pixel unlit = render(0);
            const Pixel lit = render(1);
            EXPECT_NE(lit, unlit) << layer->GetNodeClassName() << " " << spread;
            EXPECT_NE(lit, kBlue) << layer->GetNodeClassName() << " " << spread;
            EXPECT_EQ(render(0), unlit) << layer->GetNodeClassName() << " " << spread;
        }
    }
}

TEST_F(LayerNodeTest, TextCoversOneSideOfItsCurveWithASmoothEdge)
{
    const NodePtr arch = ShowArch();
    const Picture convex = graph.Render();
    EXPECT_EQ(convex.At(360, 243), kWhite);
    EXPECT_EQ(convex.At(360, 236), kBlue);
    EXPECT_NEAR(convex.At(360, 239).red, 160, 80);

    NodeGraph::Set(arch, {{"CustomTB2", Data<Float2>({{0, 0}, {-0.5f, 0}, {-1, -1}})}});
    const Picture concave = graph.Render();
    EXPECT_EQ(concave.At(360, 243), kBlue);
    EXPECT_EQ(concave.At(360, 236), kWhite);

    // The inside of a glyph has no gradient.
    NodeGraph::Set(arch, {{"CustomTB2", Data(std::vector(3, Float2{0, 1}))}});
    EXPECT_EQ(graph.Render().At(360, 240), kWhite);
}

TEST_F(LayerNodeTest, SpecialBlendJoinsOnlyTheFinishedTextToTheFrame)
{
    // Source colour times itself, plus what is there.
    const int32_t screen = 9;
    NodeGraph::Set(ShowArch(), {{"SpecialBlend", screen}, {"TintRed", 0.5}, {"TintGreen", 0.5}, {"TintBlue", 0.5}});
    const Picture frame = graph.Render();
    EXPECT_TRUE(IsNear(frame.At(360, 300), {64, 64, 255}));
    EXPECT_EQ(frame.At(100, 100), kBlue);
}

} // namespace
