#include "support/nemo/NodeGraph.h"

using namespace Support;

namespace {

constexpr Pixel kBase = {51, 102, 153};
constexpr Pixel kBlack = {0, 0, 0};
constexpr Pixel kWhite = {255, 255, 255};

Pixel Centre(NodeGraph& graph, const NodePtr& node)
{
    graph.Show(node);
    const Picture picture = graph.Render();
    return picture.At(picture.width / 2, picture.height / 2);
}

TEST(MixupNode, BlendsByEachMode)
{
    const Pixel expected[] = {
        {128, 128, 128}, {90, 115, 141},  kBase,      kBlack,          {51, 102, 128},  {128, 128, 153},
        {26, 51, 77},    {153, 179, 204}, {0, 0, 52}, {102, 205, 255}, {52, 103, 153},  kBase,
        {52, 103, 153},  {179, 230, 255}, {0, 0, 25}, {77, 26, 25},    {179, 230, 229}, {128, 128, 127},
        kBase,           {179, 230, 255}, kBase};
    NodeGraph graph;
    const NodePtr mixup = graph.Add("MixupNode", {}, {graph.AddColour(kBase), graph.AddColour({128, 128, 128})});
    for (int mode = 0; mode < std::ssize(expected); ++mode) {
        graph.Set(mixup, {{"BlendMode", mode}});
        EXPECT_TRUE(IsNear(Centre(graph, mixup), expected[mode])) << mode;
    }

    graph.Set(mixup, {{"BlendMode", 19}, {"Opacity1", 0.75}, {"Opacity2", 0.25}});
    EXPECT_TRUE(IsNear(Centre(graph, mixup), {70, 108, 147}));
    graph.Set(mixup, {{"BlendMode", -1}, {"Opacity1", 1.0}, {"Opacity2", 0.5}});
    EXPECT_TRUE(IsNear(Centre(graph, mixup), {26, 51, 77, 128}));
}

TEST(FilterNodes, ReadAMissingInputAsTransparent)
{
    NodeGraph graph;
    for (const char* name : {"MixupNode", "BoxBlurNode", "BrightnessContrastNode", "RadialBlurNode", "ImageFilterNode"})
        EXPECT_EQ(Centre(graph, graph.Add(name)), (Pixel{0, 0, 0, 0})) << name;
}

TEST(BoxBlurNode, SpreadsAColumnOverSevenTaps)
{
    Picture column = Picture::Filled(720, 4, kBlack);
    Picture expected = column;
    for (int y = 0; y < 4; ++y) {
        column.At(360, y) = kWhite;
        for (int tap = -3; tap <= 3; ++tap)
            expected.At(360 + 72 * tap, y) = {36, 36, 36};
    }
    NodeGraph graph(720, 4);
    graph.Show(graph.Add("BoxBlurNode", {{"AmountHorizontal", 100.0}}, {graph.AddPicture(column)}));
    EXPECT_TRUE(PicturesMatch(graph.Render(), expected, 1));
}

TEST(BoxBlurNode, BlendsOnceIntoAStack)
{
    NodeGraph graph;
    const NodePtr stack = graph.Stack({graph.Add("PlaneNode", {}, {graph.AddColour({0, 0, 255})}),
                                       graph.Add("BoxBlurNode", {}, {graph.AddColour({128, 0, 0, 128})})});
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_TRUE(IsNear(Centre(graph, stack), {128, 0, 127}));
}

TEST(BrightnessContrastNode, OffsetsAndScalesEachChannel)
{
    NodeGraph graph;
    const NodeParameters parameters = {{"BrightnessRed", 0.2}, {"ContrastRed", 1.0}, {"ContrastGreen", 2.0}};
    EXPECT_TRUE(IsNear(Centre(graph, graph.Add("BrightnessContrastNode", parameters, {graph.AddColour(kBase)})),
                       {102, 204, 0}));
}

TEST(RadialBlurNode, SmearsAlongTheTangent)
{
    Picture spot = Picture::Filled(65, 65, kBlack);
    spot.At(52, 32) = kWhite;
    NodeGraph graph(65, 65);
    const NodePtr blur = graph.Add("RadialBlurNode", {{"Steps", 1.0 / 65}}, {graph.AddPicture(spot)});
    graph.Show(blur);
    const Picture bothSides = graph.Render();
    EXPECT_TRUE(IsNear(bothSides.At(52, 30), {23, 23, 23}));
    EXPECT_TRUE(IsNear(bothSides.At(52, 34), {23, 23, 23}));
    EXPECT_EQ(bothSides.At(50, 32), kBlack);

    graph.Set(blur, {{"CCW", 0}, {"Samples", 2}});
    const Picture oneSide = graph.Render();
    EXPECT_TRUE(IsNear(oneSide.At(52, 34), {85, 85, 85}));
    EXPECT_EQ(oneSide.At(52, 30), kBlack);
}

TEST(ImageFilterNode, KeepsItsOwnMappingInsideItsRegion)
{
    NodeGraph graph;
    const NodePtr swap = graph.Add("ImageFilterNode", {}, {graph.AddColour(kBase)});
    graph.Show(graph.Add("ImageFilterNode", {{"ChannelOutputs", "y"}, {"RegionLeft", 0.5}}, {swap}));
    for (int frame = 0; frame < 2; ++frame) {
        const Picture picture = graph.Render();
        EXPECT_TRUE(IsNear(picture.At(31, 18), {153, 102, 51}));
        EXPECT_TRUE(IsNear(picture.At(32, 18), {111, 0, 0, 0}));
    }
}

TEST(CustomFilterNode, SendsFreeParametersAndThePixelSize)
{
    NodeGraph graph;
    const NodePtr list = graph.Add("CustomFilterNode", {{"PixelParameters", "uniform vec4 Tone;"},
                                                        {"PixelOperation", "color = Tone;"},
                                                        {"Tone", "#{0.25,0.5,0.75,1}"}});
    EXPECT_TRUE(IsNear(Centre(graph, list), {64, 128, 191}));

    const NodePtr sizes =
        graph.Add("CustomFilterNode",
                  {{"PixelParameters", "uniform float PixelWidth, PixelHeight, Gain;"},
                   {"PixelOperation",
                    "color.rgb = vec3(Gain * vec2(PixelWidth, PixelHeight), texture2D(sampler2, OutTexCoord2).b);"},
                   {"Gain", 16}},
                  {nullptr, nullptr, graph.AddColour(kBase)});
    EXPECT_TRUE(IsNear(Centre(graph, sizes), {64, 113, 153}));
}

TEST(CustomFilterNode, CompilesCompleteSourcesOnlyAsAPair)
{
    constexpr std::string_view vertex = R"glsl(
attribute vec4 Position;
attribute vec2 TexCoord0;
uniform mat4 ModelViewProjection;
varying vec2 place;
void main()
{
    place = TexCoord0;
    gl_Position = Position * ModelViewProjection;
})glsl";
    constexpr std::string_view pixel = R"glsl(
precision highp float;
uniform sampler2D sampler0;
uniform float Gain;
varying vec2 place;
void main()
{
    gl_FragColor = texture2D(sampler0, place) * Gain;
})glsl";

    NodeGraph graph;
    const NodePtr both = graph.Add(
        "CustomFilterNode",
        {{"CompleteVertexShader", std::string(vertex)}, {"CompletePixelShader", std::string(pixel)}, {"Gain", 0.5}},
        {graph.AddColour(kWhite)});
    EXPECT_TRUE(IsNear(Centre(graph, both), {128, 128, 128, 128}));

    const NodePtr vertexOnly =
        graph.Add("CustomFilterNode", {{"CompleteVertexShader", std::string(vertex)}}, {graph.AddColour(kBase)});
    EXPECT_EQ(Centre(graph, vertexOnly), kBase);
}

TEST(MultiShapeNode, DrawsAPentagonWithoutSeams)
{
    NodeGraph graph(101, 101);
    const NodePtr shape = graph.Add("MultiShapeNode", {{"SideCount", 5}, {"Type", 1}, {"Opacity", 1}, {"Blend", 1}},
                                    {graph.AddColour(kBase)});
    graph.Show(shape);
    const Picture pentagon = graph.Render();
    for (int y = 22; y <= 78; ++y) {
        for (int x = 22; x <= 78; ++x)
            ASSERT_EQ(pentagon.At(x, y), kBase) << x << ", " << y;
    }
    EXPECT_EQ(pentagon.At(98, 50), kBase);
    EXPECT_EQ(pentagon.At(7, 50), (Pixel{0, 0, 0, 0}));

    graph.Set(shape, {{"Type", 0}, {"SideCount", -1}, {"RotationAngle", 1e30}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), Picture::Filled(101, 101, kBlack)));
}

} // namespace
