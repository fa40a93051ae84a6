#include "support/nemo/NodeGraph.h"

#include "nemo/core/IEngine.h"

#include <GLES2/gl2.h>

#include <stdexcept>

using namespace Nemo;

namespace Support {

InstanceSettings NodeGraph::Settings(int width, int height)
{
    InstanceSettings settings(nullptr, uint32_t(width), uint32_t(height), pfRGBA32, 1.0, 0, true, "");
    settings.input.rowOrder = settings.output.rowOrder = roTopDown;
    return settings;
}

NodeGraph::NodeGraph(InstanceSettings settings)
    : instance(std::static_pointer_cast<NemoInstance>(GetNemoEngine()->CreateInstance()))
    , scene(instance->CreateScene())
    , target(scene->CreateNode("TargetNode", "target"))
{
    if (!instance->Initialize(settings))
        throw std::runtime_error("The render instance did not start");
    scene->SetTargetNode(target);
}

NodePtr NodeGraph::Add(std::string_view className, const NodeParameters& parameters, const std::vector<NodePtr>& inputs)
{
    NodePtr node = scene->CreateNode(className, std::to_string(++_nodeCount));
    if (!node)
        throw std::runtime_error("There is no node class " + std::string(className));
    Set(node, parameters);
    for (size_t index = 0; index < inputs.size(); ++index)
        EXPECT_TRUE(!inputs[index] || scene->ConnectNodes(inputs[index], node, index))
            << className << " has no input " << index;
    return node;
}

NodePtr NodeGraph::AddPicture(const Picture& picture)
{
    return AddInput(MakeInput(picture));
}

NodePtr NodeGraph::AddInput(std::shared_ptr<IBuffer> buffer)
{
    NodePtr node = Add("InputNode");
    _inputs[node->GetNodeName()] = std::move(buffer);
    return node;
}

void NodeGraph::Show(const NodePtr& node)
{
    if (const NodePtr shown = target->GetInput(0))
        scene->DisconnectNodes(shown, target, 0);
    scene->ConnectNodes(node, target, 0);
}

void NodeGraph::Set(const NodePtr& node, const NodeParameters& parameters)
{
    for (const auto& [name, value] : parameters)
        EXPECT_TRUE(node->SetParameterValue(name, value)) << node->GetNodeClassName() << " has no parameter " << name;
}

std::shared_ptr<IBuffer> NodeGraph::MakeInput(const Picture& picture)
{
    ImageSettings settings{.width = uint32_t(picture.width),
                           .height = uint32_t(picture.height),
                           .pixelFormat = pfRGBA32,
                           .rowOrder = roTopDown};
    auto buffer = instance->GetBuffer(btInput, settings, true, kNoContent, false);

    std::vector<uint8_t> bytes;
    bytes.reserve(4 * picture.pixels.size());
    for (const Pixel pixel : picture.pixels)
        bytes.insert(bytes.end(), {pixel.blue, pixel.green, pixel.red, pixel.alpha});
    buffer->UpdateBuffer(bytes.data(), 0, 0, false);
    return buffer;
}

std::shared_ptr<ISample> NodeGraph::MakeSample()
{
    auto sample = instance->CreateSample(scene);
    for (const auto& [nodeName, buffer] : _inputs)
        sample->SetBufferInput(nodeName, buffer);
    ImageSettings settings;
    sample->SetBufferOutput(instance->GetBuffer(btOutput, settings, true, kNoContent, false));
    return sample;
}

Picture NodeGraph::ReadBack(const std::shared_ptr<ISample>& sample)
{
    if (!instance->DoReadback(sample))
        throw std::runtime_error("There is no frame to read back");

    IBuffer& output = *sample->GetBufferOutput();
    const LockedBuffer locked = output.Lock(false);
    Picture picture = Picture::FromBGRA(locked.pixels, int(output.GetSettings().GetTexelWidth()),
                                        int(output.GetSettings().height), ptrdiff_t(locked.rowPitch));
    output.Unlock(false);
    return picture;
}

Picture NodeGraph::Render(InstanceState expected)
{
    const PoolUsage before = instance->GetPoolUsage();
    const auto sample = MakeSample();
    EXPECT_TRUE(instance->RenderSample(scene, sample));
    EXPECT_EQ(instance->GetState(), expected);

    const PoolUsage after = instance->GetPoolUsage();
    EXPECT_EQ(after.inUse[brGpuTexture], before.inUse[brGpuTexture]) << "Textures did not go back to their pool";
    EXPECT_EQ(after.inUse[brGpuInput], before.inUse[brGpuInput]) << "Input textures did not go back to their pool";
    return ReadBack(sample);
}

int NodeGraph::CountGLObjects()
{
    const NemoRender::ScopedContext context(*instance->GetRender());

    // GL cannot list its objects, but hands out names from 1 upwards.
    constexpr GLuint highestName = 20'000;
    int count = 0;
    for (GLuint name = 1; name <= highestName; ++name)
        count += glIsTexture(name) + glIsBuffer(name) + glIsProgram(name);
    return count;
}

} // namespace Support
