#include "img/bridge/RenderGraph.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "nemo/core/IInstance.h"

namespace IMGRenderNemo {
namespace {

/// Sizes come from documents.
constexpr long kLargestPictureSide = 8192;
constexpr long kPlainPictureSide = 2;

} // namespace

RenderGraph::RenderGraph(Nemo::IInstance& instance, Nemo::IScene& scene)
    : _instance(instance)
    , _scene(scene)
    , _nodes(1)
{
}

RenderGraph::~RenderGraph()
{
    _scene.SetTargetNode(nullptr);
    // Links are weak, and go with their nodes.
    for (const RenderNode& node : _nodes) {
        if (node.GetNode())
            _scene.DestroyNode(node.GetNode());
    }
}

std::string RenderGraph::UnusedName(long objectID) const
{
    std::string name = Base::Format("%ld", objectID);
    for (long subIndex = 1; _scene.GetNode(name); ++subIndex)
        name = Base::Format("%ld-%ld", objectID, subIndex);
    return name;
}

RenderNode& RenderGraph::Add(std::string_view className, long objectID)
{
    auto node = _scene.CreateNode(className, UnusedName(objectID));
    KIV_ASSERT(node);
    return _nodes.emplace_back(std::move(node));
}

RenderNode* RenderGraph::TryAdd(std::string_view className, Nemo::NodeTypes type, long objectID)
{
    auto node = _scene.CreateNode(className, UnusedName(objectID));
    if (node && node->GetNodeType() == type)
        return &_nodes.emplace_back(std::move(node));
    if (node)
        _scene.DestroyNode(node);
    return nullptr;
}

void RenderGraph::Link(const RenderNode& from, const RenderNode& to, size_t input)
{
    _scene.ConnectNodes(from.GetNode(), to.GetNode(), input);
}

void RenderGraph::SetTarget(const RenderNode& target)
{
    _scene.SetTargetNode(target.GetNode());
}

std::shared_ptr<Nemo::IBuffer> RenderGraph::NewPicture(long width, long height, bool premultiplied)
{
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestPictureSide)
        return nullptr;

    Nemo::ImageSettings settings{.width = static_cast<uint32_t>(width),
                                 .height = static_cast<uint32_t>(height),
                                 .pixelFormat = Nemo::pfRGBA32,
                                 .rowOrder = Nemo::roTopDown,
                                 .premultiplied = premultiplied};
    return _instance.GetBuffer(Nemo::btInput, settings, /*createNew=*/true, Nemo::kNoContent, /*sepAlpha=*/false);
}

const std::shared_ptr<Nemo::IBuffer>& RenderGraph::GetTransparentPicture()
{
    return Filled(_transparent, 0);
}

const std::shared_ptr<Nemo::IBuffer>& RenderGraph::GetWhitePicture()
{
    return Filled(_white, 255);
}

/// Makes the picture on first use, with `level` in every byte.
const std::shared_ptr<Nemo::IBuffer>& RenderGraph::Filled(std::shared_ptr<Nemo::IBuffer>& picture, uint8_t level)
{
    if (picture)
        return picture;

    picture = NewPicture(kPlainPictureSide, kPlainPictureSide, /*premultiplied=*/true);
    if (picture) {
        const std::vector<uint8_t> bytes(picture->GetSettings().rowPitch * kPlainPictureSide, level);
        picture->UpdateBuffer(bytes.data(), bytes.size(), 0, /*alpha=*/false);
    }
    return picture;
}

void RenderGraph::WriteChanges(Nemo::ISample& sample)
{
    for (RenderNode& node : _nodes)
        node.WriteChanges(sample);
}

} // namespace IMGRenderNemo
