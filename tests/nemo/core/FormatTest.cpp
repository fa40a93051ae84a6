#include "nemo/core/TestPictures.h"
#include "platform/gl/GLDrawable.h"
#include "support/nemo/NodeGraph.h"

using namespace Nemo;
using namespace Support;

namespace {

std::shared_ptr<IBuffer> MakeInput(NodeGraph& graph, ImageSettings settings, const std::vector<uint8_t>& bytes)
{
    auto buffer = graph.instance->GetBuffer(btInput, settings, true, kNoContent, false);
    EXPECT_TRUE(buffer->UpdateBuffer(bytes.data(), bytes.size(), 0, false));
    return buffer;
}

/// The bytes of a texel as NodeGraph reads them.
Pixel Texel(const std::vector<uint8_t>& bytes)
{
    return {bytes[2], bytes[1], bytes[0], bytes[3]};
}

TEST(Format, APictureComesThroughByteForByte)
{
    const Picture stripes = Stripes(1280, 720);
    NodeGraph graph(1280, 720);
    const NodePtr input = graph.AddPicture(stripes);
    graph.Show(input);
    EXPECT_TRUE(PicturesMatch(graph.Render(), stripes, 0));

    graph.Show(graph.Stack({graph.Add("PlaneNode", {}, {input})}));
    EXPECT_TRUE(PicturesMatch(graph.Render(), stripes, 0));
}

TEST(Format, ABottomUpOutputHasItsRowsReversed)
{
    InstanceSettings settings = NodeGraph::Settings(16, 9);
    settings.output.rowOrder = roBottomUp;
    NodeGraph graph(settings);
    const Picture stripes = Stripes(16, 9);
    graph.Show(graph.AddPicture(stripes));

    EXPECT_TRUE(PicturesMatch(graph.Render(), Picture::FromRGBA(&stripes.pixels[16 * 8], 16, 9, -16 * 4), 0));
}

TEST(Format, TheDisplayShowsThePictureUprightAtTheDrawablesSize)
{
    const auto drawable = std::make_shared<GLDrawable>(32, 18);
    int presented = 0;
    drawable->SetPresentHandler([&] { ++presented; });
    InstanceSettings settings(drawable, 64, 36, pfRGBA32, 1.0, 0, true, "");
    NodeGraph graph(settings);
    graph.Show(graph.AddPicture(WithBox(Picture::Filled(64, 36, kBlue), 0, 63, 0, 1, kRed)));

    const auto sample = graph.MakeSample();
    EXPECT_FALSE(graph.instance->Display(sample, fmProgressive));
    ASSERT_TRUE(graph.instance->RenderSample(graph.scene, sample));
    ASSERT_TRUE(graph.instance->Display(sample, fmProgressive));
    EXPECT_FALSE(graph.instance->DoReadback(sample));

    ASSERT_EQ(presented, 1);
    const Picture shown = Picture::FromRGBA(drawable->GetLatestFrame()->pixels.data(), 32, 18, 32 * 4);
    EXPECT_TRUE(PicturesMatch(shown, WithBox(Picture::Filled(32, 18, kBlue), 0, 31, 0, 0, kRed), 0));
}

TEST(Format, AlphaIsMultipliedInExactlyOnce)
{
    const Pixel half = {128, 128, 128, 128};
    NodeGraph graph(2, 2);
    graph.Show(graph.AddColour(half));
    EXPECT_EQ(graph.Render().At(0, 0), half);

    graph.Show(graph.AddInput(MakeInput(graph, {1, 1, pfRGBA32, 1.0, roTopDown, false}, {255, 255, 255, 128})));
    EXPECT_EQ(graph.Render().At(0, 0), half);

    InstanceSettings straight = NodeGraph::Settings(2, 1);
    straight.output.premultiplied = false;
    NodeGraph other(straight);
    other.Show(other.AddPicture({2, 1, {half, {0, 0, 0, 0}}}));
    EXPECT_TRUE(PicturesMatch(other.Render(), {2, 1, {{255, 255, 255, 128}, {0, 0, 0, 0}}}, 0));
}

TEST(Format, EachYUVFormatHasTheByteOrderOfItsName)
{
    struct Case {
        PixelFormat format;
        std::vector<uint8_t> redIn;  ///< Two pixels, in video range.
        std::vector<uint8_t> redOut; ///< In full range.
    };
    const Case cases[] = {
        {pfYUVA32, {81, 90, 240, 255, 81, 90, 240, 255}, {76, 84, 255, 255}},
        {pfYUYV16, {81, 90, 81, 240}, {76, 84, 76, 255}},
        {pfUYVY16, {90, 81, 240, 81}, {84, 76, 255, 76}},
    };
    for (const auto& [format, redIn, redOut] : cases) {
        NodeGraph decoding(2, 1);
        decoding.Show(decoding.AddInput(MakeInput(decoding, {2, 1, format}, redIn)));
        EXPECT_TRUE(PicturesMatch(decoding.Render(), Picture::Filled(2, 1, kRed))) << format;

        InstanceSettings settings = NodeGraph::Settings(2, 1);
        settings.output.pixelFormat = format;
        NodeGraph encoding(settings);
        encoding.Show(encoding.AddColour(kRed));
        EXPECT_TRUE(IsNear(encoding.Render().At(0, 0), Texel(redOut))) << format;
    }
}

TEST(Format, PackedPixelsKeepTheirColumnsAndTheirAlphaPlane)
{
    constexpr int width = 1278; // Also makes the alpha plane's rows no multiple of four bytes.
    std::vector<uint8_t> colour;
    for (int pair = 0; pair < width; ++pair)
        colour.insert(colour.end(), {235, 128, 16, 128});
    std::vector<uint8_t> alpha(width, 255);
    alpha.resize(2 * width, 0);

    NodeGraph graph(width, 2);
    ImageSettings settings{.pixelFormat = pfYUYV16, .rowOrder = roTopDown};
    const auto buffer = graph.instance->GetBuffer(btInput, settings, true, kNoContent, /*sepAlpha=*/true);
    EXPECT_TRUE(buffer->UpdateBuffer(colour.data(), 0, 0, false));
    EXPECT_TRUE(buffer->UpdateBuffer(alpha.data(), 0, 0, true));
    EXPECT_FALSE(buffer->UpdateBuffer(colour.data(), alpha.size(), 1, true));
    graph.Show(graph.AddInput(buffer));

    Picture expected = Picture::Filled(width, 2, {0, 0, 0, 0});
    for (int x = 0; x < width; ++x)
        expected.At(x, 0) = x % 2 == 0 ? kWhite : kBlack;
    EXPECT_TRUE(PicturesMatch(graph.Render(), expected));
}

TEST(Format, TwoFieldsAreTakenApartAndWovenTogetherAgain)
{
    InstanceSettings settings = NodeGraph::Settings(4, 8);
    settings.output.fieldMode = fmInterlaced;
    settings.output.fieldOrder = foUpperFirst;
    NodeGraph graph(settings);
    const Picture stripes = Stripes(4, 8);
    graph.Show(graph.AddPicture(stripes));

    const auto sample = graph.MakeSample();
    sample->SetField(fmFirstField);
    graph.instance->RenderSample(graph.scene, sample);
    const Picture upper = graph.ReadBack(sample);
    EXPECT_EQ(upper.At(1, 2), stripes.At(1, 2));
    EXPECT_EQ(upper.At(1, 3), kBlack);

    sample->SetField(fmSecondField);
    graph.instance->RenderSample(graph.scene, sample);
    EXPECT_TRUE(PicturesMatch(graph.ReadBack(sample), stripes, 0));
}

TEST(Format, AFittedPictureLeavesBlackBars)
{
    const Picture black = Picture::Filled(40, 40, kBlack);
    const Picture fullWidth = WithBox(black, 0, 39, 10, 29, kWhite);
    const std::pair<int, Picture> cases[] = {
        {1, fullWidth}, {2, WithBox(black, 0, 39, 15, 24, kWhite)}, {3, WithBox(black, 10, 29, 0, 39, kWhite)},
        {6, fullWidth}, {7, Picture::Filled(40, 40, kWhite)},
    };
    NodeGraph graph(40, 40);
    const NodePtr input = graph.AddPicture(Picture::Filled(20, 10, kWhite));
    graph.Show(input);
    for (const auto& [mode, expected] : cases) {
        graph.Set(input, {{"FitMode", mode}});
        EXPECT_TRUE(PicturesMatch(graph.Render(), expected, 0)) << mode;
    }
}

} // namespace
