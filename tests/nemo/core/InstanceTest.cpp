#include "nemo/core/IEngine.h"
#include "nemo/core/NemoException.h"
#include "nemo/core/TestPictures.h"
#include "support/nemo/NodeGraph.h"

#include <GLES2/gl2.h>

#include <thread>

using namespace Nemo;
using namespace NemoRender;
using namespace Support;

namespace {

TEST(Instance, CompletesItsSettingsOrRefusesThem)
{
    const auto instance = GetNemoEngine()->CreateInstance();
    InstanceSettings settings(nullptr, 0, 8, pfUYVY16, 1.0, 0, true, "renderegl2");
    EXPECT_FALSE(instance->Initialize(settings));
    settings.renderName = "";
    EXPECT_THROW(instance->Initialize(settings), NemoException);
    EXPECT_EQ(instance->GetState(), isUninitialized);

    settings.render.width = 16;
    ASSERT_TRUE(instance->Initialize(settings));
    EXPECT_EQ(settings.renderName, "RenderEGL2");
    EXPECT_EQ(GetImageSettings(settings.render), "16x8 pfBGRA32 1 roBottomUp preMultAlpha fmProgressive foProgressive");
    EXPECT_EQ(settings.input.rowPitch, 32u);
    EXPECT_THROW(instance->WindowResize(), NemoException);
}

TEST(Instance, SaysSoWhenThereIsNoGL)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto initializeWithoutDrivers = [] {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
        InstanceSettings settings;
        _exit(GetNemoEngine()->CreateInstance()->Initialize(settings) ? 1 : 0);
    };
    EXPECT_EXIT(initializeWithoutDrivers(), testing::ExitedWithCode(0), "no usable OpenGL ES 2 driver");
}

TEST(Instance, KeepsItsPoolsWithinTheBudget)
{
    NodeGraph graph(1280, 720);
    NemoInstance& instance = *graph.instance;
    const int objectsAtFirst = graph.CountGLObjects();
    const auto take = [&](bool createNew) {
        return instance.GetBufferResource("test", brGpuTexture, instance.GetSettings().render, createNew, kNoContent);
    };

    std::vector<std::shared_ptr<IResource>> held;
    while (auto image = held.size() < 20 ? take(false) : nullptr)
        held.push_back(image);
    EXPECT_EQ(held.size(), 9u);
    held.push_back(take(true));
    ASSERT_TRUE(held.back());

    for (const auto& image : held)
        instance.ReturnBufferResource("test", brGpuTexture, image);
    instance.ReleaseExtraMemory(false);
    EXPECT_EQ(instance.GetPoolUsage().gpuBytes, 2u * 1280 * 720 * 4);
    instance.ReleaseExtraMemory(true);
    EXPECT_EQ(instance.GetPoolUsage(), PoolUsage());
    EXPECT_EQ(graph.CountGLObjects(), objectsAtFirst);
}

TEST(Instance, StaysFlatWhileNodesComeAndGo)
{
    NodeGraph graph(16, 9);
    const NodePtr input = graph.AddColour(kRed);
    const NodePtr mixup = graph.Stack({graph.Add("PlaneNode", {}, {input, input})});
    graph.Add("PlaneNode", {}, {input}); // Takes the picture and is never rendered.
    graph.Show(mixup);
    const auto renderFrames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            const NodePtr plane = graph.Add("PlaneNode", {{"Visible", frame % 3}, {"CullMode", 2}}, {input});
            graph.scene->ConnectNodes(plane, mixup, 1);
            graph.Render();
            graph.scene->DisconnectNodes(input, plane, 0);
            graph.scene->DestroyNode(plane);

            IRender& render = *graph.instance->GetRender();
            const ScopedContext context(render);
            render.CreateResourceGPU(BufferSettings(bkPositions, efFloat3, 4, nullptr));
        }
        return std::pair(graph.CountGLObjects(), graph.instance->GetPoolUsage());
    };

    const auto warm = renderFrames(3);
    EXPECT_EQ(renderFrames(1000), warm);
}

TEST(Instance, MakesNoGLObjectInAFrameLikeTheOneBefore)
{
    InstanceSettings settings = NodeGraph::Settings(64, 36);
    settings.output.width = 32;
    NodeGraph graph(settings);
    const NodePtr input = graph.AddColour(kRed);
    graph.Set(input, {{"FitMode", 2}});
    graph.Show(graph.Stack({graph.Add("PlaneNode", {{"UseDepth", 1}}, {input})}));

    // Mesa never hands a name out twice, so a fresh name tells how many were made before it.
    const auto renderAndTakeNames = [&] {
        graph.Render();
        const ScopedContext context(*graph.instance->GetRender());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        std::array<GLuint, 4> names = {glCreateProgram()};
        glGenTextures(1, &names[1]);
        glGenBuffers(1, &names[2]);
        glGenFramebuffers(1, &names[3]);
        return names;
    };
    auto expected = renderAndTakeNames();
    for (GLuint& name : expected)
        ++name;
    EXPECT_EQ(renderAndTakeNames(), expected);
}

TEST(Instance, ABufferThatOutlivesShutdownIsHarmless)
{
    NodeGraph graph;
    auto buffer = graph.MakeInput(Picture::Filled(64, 36, kRed));
    uint8_t* const pixels = buffer->Lock(false).pixels;

    InstanceSettings settings = NodeGraph::Settings(64, 36);
    ASSERT_TRUE(graph.instance->Initialize(settings));
    pixels[0] = 1; // As a decoder would that is still at work.
    EXPECT_TRUE(buffer->Unlock(false));
    EXPECT_FALSE(buffer->Lock(false).pixels);
    buffer.reset();
    EXPECT_EQ(graph.instance->GetPoolUsage(), PoolUsage());

    graph.Show(graph.AddPicture(Picture::Filled(64, 36, kBlue)));
    EXPECT_EQ(graph.Render().At(0, 0), kBlue);
}

TEST(Instance, TheDeviceRefusesWhatDoesNotFitAndCarriesOn)
{
    NodeGraph graph(4, 4);
    IRender& render = *graph.instance->GetRender();
    const ScopedContext context(render);
    const Pixel pixels[] = {kRed, kBlue};

    const BufferPtr buffer = render.CreateResourceGPU(BufferSettings(bkTexCoords, efFloat2, 1, nullptr));
    EXPECT_THROW(buffer->UpdateBuffer(pixels, sizeof pixels, 1), NemoException);
    EXPECT_TRUE(render.LockResourceBuffer(*buffer).pixels);
    EXPECT_THROW(render.SelectResource(buffer, 0), NemoException);
    render.UnlockResourceBuffer(*buffer);

    const TexturePtr texture = render.CreateResourceGPU(TextureSettings({2, 1, pfBGRA32}, pixels));
    const auto alpha = render.CreateResourceCPU(TextureSettings({2, 1, pfA8}));
    EXPECT_THROW(render.TransferResource(*texture, *alpha), NemoException);
    EXPECT_THROW(render.TransferResource(*alpha, *texture), NemoException);
    EXPECT_THROW(render.TargetResource(render.CreateResourceGPU(TextureSettings({0, 0, pfBGRA32})), 0), NemoException);

    const auto copy = render.CreateResourceCPU(*texture);
    render.TransferResource(*texture, *copy);
    EXPECT_EQ(Picture::FromRGBA(copy->Lock().pixels, 2, 1, 8).At(1, 0), kBlue);
}

TEST(Instance, ABufferCopyGoesToTheImageThatTheDeviceCanFill)
{
    NodeGraph graph(4, 4);
    graph.Show(graph.AddColour(kRed));
    const auto red = graph.MakeSample();
    ASSERT_TRUE(graph.instance->RenderSample(graph.scene, red));
    EXPECT_EQ(graph.ReadBack(red).At(0, 0), kRed) << "the output holds its picture on the GPU and in memory";

    graph.Show(graph.AddColour(kBlue));
    const auto blue = graph.MakeSample();
    ASSERT_TRUE(graph.instance->RenderSample(graph.scene, blue));
    IBuffer& copy = *red->GetBufferOutput();
    ASSERT_TRUE(copy.CopyFromBuffer(blue->GetBufferOutput(), fmProgressive));
    const LockedBuffer locked = copy.Lock(false);
    EXPECT_EQ(Picture::FromBGRA(locked.pixels, 4, 4, ptrdiff_t(locked.rowPitch)).At(0, 0), kBlue);
    copy.Unlock(false);
}

TEST(Instance, ShowingAFrameLeavesTheSamplingOfTheNextDrawAlone)
{
    NodeGraph graph(4, 4);
    IRender& render = *graph.instance->GetRender();
    const ScopedContext context(render);
    const Pixel pixels[] = {kRed, kBlue};
    const auto blit = [&](const TexturePtr& source) {
        const TexturePtr target = render.CreateResourceGPU(TextureSettings({8, 1, pfBGRA32}));
        render.SelectResource(render.GetGPUResource(3), 0);
        render.SelectResource(source, 0);
        render.SelectResource(render.GetGPUResource(2), 0);
        render.TargetResource(target, 0);
        render.DrawFullscreen();
        render.DeSelectResource(target, 0);
        render.DeSelectResource(source, 0);
        const auto copy = render.CreateResourceCPU(*target);
        render.TransferResource(*target, *copy);
        return Picture::FromBGRA(copy->Lock().pixels, 8, 1, 32);
    };

    // A new texture samples its nearest texel, so the two middle pixels of the copy keep the two colours unmixed.
    const Picture unfiltered = blit(render.CreateResourceGPU(TextureSettings({2, 1, pfBGRA32}, pixels)));
    EXPECT_THAT((std::array{unfiltered.At(3, 0), unfiltered.At(4, 0)}), testing::UnorderedElementsAre(kRed, kBlue));
    render.DisplayBuffer(render.CreateResourceGPU(TextureSettings({2, 1, pfBGRA32}, pixels)));
    EXPECT_TRUE(
        PicturesMatch(blit(render.CreateResourceGPU(TextureSettings({2, 1, pfBGRA32}, pixels))), unfiltered, 0));
}

TEST(Instance, TwoRenderAtOnceOnOtherThreadsWhileBuffersComeAndGo)
{
    NodeGraph first;
    first.Show(first.Stack({first.Add("PlaneNode", {{"RotationZ", 30.0}}, {first.AddPicture(Stripes(64, 36))})}));
    NodeGraph second(48, 48);
    second.Show(second.Add("PlaneNode", {{"RotationY", 50.0}, {"EdgeSmooth", 0.2}}, {second.AddColour(kBlue)}));

    const auto renderLike = [](NodeGraph* graph, const Picture& alone) {
        for (int frame = 0; frame < 30; ++frame) {
            graph->scene->DestroyNode(graph->Add("NullNode", {{"PositionX", 1.0}}));
            EXPECT_TRUE(PicturesMatch(graph->Render(), alone, 0));
        }
    };
    const Picture firstAlone = first.Render();
    const Picture secondAlone = second.Render();
    const std::jthread firstThread(renderLike, &first, firstAlone);
    const std::jthread secondThread(renderLike, &second, secondAlone);
    for (int round = 0; round < 30; ++round) {
        first.MakeInput(firstAlone);
        second.instance->ReleaseExtraMemory(true);
    }
}

} // namespace
