#pragma once

#include "nemo/core/NemoInstance.h"
#include "support/Pictures.h"

#include <map>

namespace Support {

using NodePtr = std::shared_ptr<Nemo::INode>;
using NodeParameters = std::vector<std::pair<std::string, Nemo::Value>>;

/// An offscreen render instance with one scene that ends in a target node, for rendering a node graph to pixels.
///
///     NodeGraph graph(64, 36);
///     graph.Show(graph.Add("PlaneNode", {{"Opacity", 0.5}}, {graph.AddPicture(picture)}));
///     EXPECT_TRUE(IsNear(graph.Render().At(32, 18), grey));
///
/// Pixels are premultiplied both ways, and red is the first component inside the graph.
class NodeGraph {
public:
    /// As the application sets an instance up: pfRGBA32 for bytes B, G, R, A, the top row first.
    static Nemo::InstanceSettings Settings(int width, int height);

    explicit NodeGraph(int width = 64, int height = 36)
        : NodeGraph(Settings(width, height))
    {
    }
    explicit NodeGraph(Nemo::InstanceSettings settings);

    /// A node with these parameters, whose input i is `inputs[i]` unless that is null.
    NodePtr Add(std::string_view className, const NodeParameters& parameters = {},
                const std::vector<NodePtr>& inputs = {});
    /// An input node that is given this picture in every frame.
    NodePtr AddPicture(const Picture& picture);
    NodePtr AddColour(Pixel colour) { return AddPicture(Picture::Filled(2, 2, colour)); }
    NodePtr AddInput(std::shared_ptr<Nemo::IBuffer> buffer);
    /// A geometry mixup of these nodes, the first at the back.
    NodePtr Stack(const std::vector<NodePtr>& layers) { return Add("GeometryMixupNode", {}, layers); }
    /// Makes the node the one that feeds the target.
    void Show(const NodePtr& node);

    /// Fails the test for a parameter that the node does not have.
    static void Set(const NodePtr& node, const NodeParameters& parameters);

    /// Fails the test unless the frame ends in `expected` with every borrowed texture back in its pool.
    Picture Render(Nemo::InstanceState expected = Nemo::isReady);

    // The steps of Render, for tests that go their own way.
    std::shared_ptr<Nemo::IBuffer> MakeInput(const Picture& picture);
    std::shared_ptr<Nemo::ISample> MakeSample();
    Picture ReadBack(const std::shared_ptr<Nemo::ISample>& sample);

    /// The textures, buffers and programs that exist in the instance's GL context.
    int CountGLObjects();

    const std::shared_ptr<Nemo::NemoInstance> instance;
    const std::shared_ptr<Nemo::IScene> scene;
    const NodePtr target;

private:
    std::map<std::string, std::shared_ptr<Nemo::IBuffer>> _inputs;
    int _nodeCount = 0;
};

} // namespace Support
