#include "nemo/core/NemoException.h"
#include "nemo/core/NemoNode.h"
#include "nemo/core/TestPictures.h"
#include "nemo/nodes/FullscreenPass.h"
#include "support/nemo/NodeGraph.h"

using namespace Nemo;
using namespace NemoNodesStandard;
using namespace NemoRender;
using namespace Support;

namespace {

/// A filter that draws as the test says.
class ScriptedFilter : public NemoNode {
public:
    ScriptedFilter()
        : NemoNode(ntFilter, "ScriptedFilter")
    {
        SetInputCount(1);
    }

    bool Render(const RenderContext& context) override
    {
        script(context);
        return true;
    }

    FullscreenPass Pass(const RenderContext& context, std::string_view operation,
                        std::string_view parameters = {}) const
    {
        return {context.GetHashedShader("test", FullscreenSources(txuSample, parameters, operation)),
                {GetInputResource(0)},
                GetOutputResource()};
    }

    std::function<void(const RenderContext&)> script;
};

constexpr std::string_view kCopy = "color = texture2D(sampler0, OutTexCoord0);";

struct FilterTest : testing::Test {
    FilterTest()
    {
        graph.scene->ConnectNodes(graph.AddPicture(stripes), filter, 0);
        graph.Show(filter);
    }

    void ExpectAnExactCopy()
    {
        filter->script = [this](const RenderContext& context) { filter->Pass(context, kCopy).Draw(context); };
        EXPECT_TRUE(PicturesMatch(graph.Render(), stripes, 0));
    }

    NodeGraph graph;
    const Picture stripes = Stripes(64, 36);
    const std::shared_ptr<ScriptedFilter> filter = std::make_shared<ScriptedFilter>();
};

TEST_F(FilterTest, ANodeThatThrowsInMidDrawSpoilsOnlyThatFrame)
{
    ExpectAnExactCopy();
    filter->script = [this](const RenderContext& context) {
        context.render.SelectResource(filter->Pass(context, kCopy).shader, 0);
        context.render.SelectResource(context.GetBuffer(nrFullScreenTB), 0);
        context.render.SelectResource(filter->GetInputResource(0), 0);
        context.render.TargetResource(filter->GetOutputResource(), 0);
        context.render.TargetResource(filter->GetInputResource(0), 0);
    };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(PicturesMatch(graph.Render(isNodeFailed), Picture::Filled(64, 36, kBlack), 0));
    ExpectAnExactCopy();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "The display's framebuffer was damaged";
}

TEST_F(FilterTest, ABrokenShaderIsReportedOnceAndFailsItsNodeInEveryFrame)
{
    ExpectAnExactCopy();
    filter->script = [this](const RenderContext& context) { filter->Pass(context, "no GLSL").Draw(context); };
    for (const bool first : {true, false}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(graph.Render(isNodeFailed).At(1, 1), kBlack);
        EXPECT_EQ(testing::internal::GetCapturedStderr().starts_with("Pixel Shader Compile Error: "), first);
    }
    ExpectAnExactCopy();
}

TEST_F(FilterTest, UniformsTakeWhatAValueHasAndRefuseAWrongMatrix)
{
    Value transform = Matrix();
    filter->script = [&](const RenderContext& context) {
        const FullscreenPass pass =
            filter->Pass(context, "color = tint * transform;", "uniform vec4 tint; uniform mat4 transform;");
        const float red[] = {1};
        pass.shader->SetPixelParm("tint", Value::FromData(std::as_bytes(std::span(red))));
        pass.shader->SetPixelParm("transform", transform);
        pass.shader->SetPixelParm("undeclared", 1.0);
        pass.Draw(context);
    };
    EXPECT_EQ(graph.Render().At(1, 1), (Pixel{255, 0, 0, 0}));
    transform = 1.0;
    graph.Render(isNodeFailed);
}

TEST_F(FilterTest, ADrawSamplesWithTheUnitsStateWhateverTheTextureHadBefore)
{
    for (const bool linear : {true, false, true, true, false, false}) {
        filter->script = [&](const RenderContext& context) {
            context.SelectState(linear ? nsTextureLinear : nsTextureDefault);
            filter->Pass(context, "color = texture2D(sampler0, OutTexCoord0 + vec2(0.25 / 64.0, 0.0));").Draw(context);
        };
        EXPECT_NEAR(graph.Render().At(0, 0).red, linear ? 64 : 0, 1);
    }
}

TEST_F(FilterTest, TheFirstLayerOfAMixupBlendsOverBlackNotAnOldPicture)
{
    ExpectAnExactCopy();
    filter->script = [this](const RenderContext& context) {
        filter->Pass(context, "color = vec4(0.0);").Draw(context);
    };
    graph.scene->DisconnectNodes(filter, graph.target, 0);
    graph.Show(graph.Stack({filter}));
    EXPECT_TRUE(PicturesMatch(graph.Render(), Picture::Filled(64, 36, kBlack), 0));
}

TEST_F(FilterTest, AFilterServesItsSecondConsumerWhenTheFirstIsHidden)
{
    graph.scene->DisconnectNodes(filter, graph.target, 0);
    graph.Show(graph.Stack({graph.Add("PlaneNode", {{"Visible", 0}}, {filter}), graph.Add("PlaneNode", {}, {filter})}));
    ExpectAnExactCopy();
}

TEST(RenderPass, AMissingPictureStopsOnlyThatFrame)
{
    NodeGraph graph;
    const NodePtr shape = graph.AddColour(kWhite);
    const auto fill = graph.MakeInput(Picture::Filled(1, 1, kRed));
    graph.Show(graph.Stack({graph.Add("PlaneNode"), graph.Add("PlaneNode", {}, {graph.AddInput(fill), shape})}));

    const auto sample = graph.MakeSample();
    sample->SetBufferInput(shape->GetNodeName(), nullptr);
    EXPECT_FALSE(graph.instance->RenderSample(graph.scene, sample));
    EXPECT_EQ(graph.instance->GetPoolUsage().inUse[brGpuTexture], 0u);

    const uint8_t blue[] = {255, 0, 0, 255};
    fill->UpdateBuffer(blue, 0, 0, false);
    EXPECT_TRUE(PicturesMatch(graph.Render(), Picture::Filled(64, 36, kBlue), 0));
}

TEST(RenderPass, RefusesACycle)
{
    NodeGraph graph;
    const NodePtr first = graph.Add("PlaneNode");
    const NodePtr second = graph.Add("PlaneNode", {}, {first});
    graph.scene->ConnectNodes(second, first, 0);
    graph.Show(second);
    EXPECT_FALSE(graph.instance->RenderSample(graph.scene, graph.MakeSample()));

    graph.scene->DisconnectNodes(second, first, 0);
    EXPECT_EQ(graph.Render().At(9, 9), kWhite);
}

TEST(RenderPass, WhatIsHiddenIsBlackNotAnOldPicture)
{
    NodeGraph graph;
    const NodePtr input = graph.AddColour(kRed);
    const NodePtr plane = graph.Add("PlaneNode", {}, {input});
    const NodePtr mixup = graph.Stack({plane});
    graph.Show(mixup);
    for (const NodePtr& node : {input, plane, mixup, graph.target}) {
        EXPECT_EQ(graph.Render().At(9, 9), kRed);
        graph.Set(node, {{"Visible", 0}});
        EXPECT_EQ(graph.Render().At(9, 9), kBlack) << node->GetNodeClassName();
        graph.Set(node, {{"Visible", 1}});
    }
}

TEST(RenderPass, AppliesTheSamplesEntriesInOrder)
{
    NodeGraph graph;
    const NodePtr plane = graph.Add("PlaneNode");
    graph.Show(plane);

    const auto sample = graph.MakeSample();
    sample->SetParameterValue(plane->GetNodeName(), "TintRed", 0.5);
    sample->SetParameterValue("nobody", "TintBlue", 0.0);
    sample->SetParameterValue("", "CameraFar", 300.0);
    sample->SetParameterValue(plane->GetNodeName(), "TintRed", 0.0);
    EXPECT_FALSE(sample->SetBufferInput("nobody", nullptr));
    ASSERT_TRUE(graph.instance->RenderSample(graph.scene, sample));

    EXPECT_EQ(graph.ReadBack(sample).At(9, 9), (Pixel{0, 255, 255}));
    EXPECT_EQ(sample->GetParameterValue(plane->GetNodeName(), "TintRed"), Value(0.5));
    EXPECT_EQ(graph.scene->GetParameterValue("CameraFar"), Value(300.0));
}

TEST(RenderPass, UploadsAPictureOnlyWhenItIsMarkedAsNew)
{
    NodeGraph graph;
    const auto owned = graph.MakeInput(Picture::Filled(1, 1, kRed));
    uint8_t* const ownedPixel = owned->Lock(false).pixels;
    owned->Unlock(false);

    uint8_t appPixel[] = {0, 0, 255, 255};
    ImageSettings settings = owned->GetSettings();
    const auto lent = graph.instance->GetBuffer(btInputApp, settings, true, kNoContent, false);
    lent->SetAppBuffer(appPixel, false);
    EXPECT_THROW(lent->Lock(false), ExceptionCode);

    const auto check = [&](const auto& buffer, uint8_t* pixel, const auto& markAsNew) {
        graph.Show(graph.AddInput(buffer));
        EXPECT_EQ(graph.Render().At(0, 0), kRed);
        std::swap(pixel[0], pixel[2]);
        EXPECT_EQ(graph.Render().At(0, 0), kRed);
        markAsNew();
        EXPECT_EQ(graph.Render().At(0, 0), kBlue);
    };
    check(owned, ownedPixel, [&] { owned->Unlock(false); });
    check(lent, appPixel, [&] { lent->SetAppBuffer(appPixel, false); });
}

TEST(RenderPass, AnIntermediateBufferCarriesAPictureIntoLaterFrames)
{
    NodeGraph graph;
    const auto renderToIntermediate = [&] {
        ImageSettings settings;
        const auto sample = graph.MakeSample();
        sample->SetBufferOutput(graph.instance->GetBuffer(btIntermediate, settings, true, kNoContent, false));
        EXPECT_TRUE(graph.instance->RenderSample(graph.scene, sample));
        return sample->GetBufferOutput();
    };
    const Picture stripes = Stripes(64, 36);
    graph.Show(graph.AddPicture(stripes));
    graph.Show(graph.AddInput(renderToIntermediate()));
    const NodePtr copy = graph.AddInput(renderToIntermediate());
    EXPECT_EQ(graph.instance->GetPoolUsage().inUse[brGpuTexture], 2u);

    graph.Show(copy);
    graph.Set(copy, {{"Visible", 0}});
    EXPECT_EQ(graph.Render().At(1, 1), kBlack);
    graph.Set(copy, {{"Visible", 1}});
    EXPECT_TRUE(PicturesMatch(graph.Render(), stripes, 0));
}

} // namespace
