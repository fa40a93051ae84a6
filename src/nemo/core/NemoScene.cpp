#include "nemo/core/NemoScene.h"

#include "base/Assert.h"
#include "nemo/core/GeometryNode.h"
#include "nemo/core/NemoEngine.h"

#include <utility>

namespace Nemo {
namespace {

std::shared_ptr<NemoNode> AsEngineNode(const std::shared_ptr<INode>& node)
{
    auto engineNode = std::dynamic_pointer_cast<NemoNode>(node);
    KIV_ASSERT(engineNode);
    return engineNode;
}

} // namespace

NemoScene::NemoScene()
    : _timers(ltTimers, {"Samples", "SingleNodes"})
    , _detailTimers(ltDetailTimers, {"Uploads", "Input Nodes", "Filter Nodes", "Generator Nodes", "Geometry Nodes",
                                     "Blend Nodes", "Target Nodes", "SampleStart"})
{
}

NemoScene::~NemoScene()
{
    _timers.LogAllTimers();
    _detailTimers.LogAllTimers();
}

std::shared_ptr<INode> NemoScene::CreateNode(std::string_view className, const std::string& nodeName)
{
    auto node = NemoEngine::Get()->CreateNode(className);
    if (node) {
        node->SetNodeName(nodeName);
        _nodes.insert_or_assign(nodeName, node);
        _hierarchyStale = true;
    }
    return node;
}

bool NemoScene::DestroyNode(const std::shared_ptr<INode>& node)
{
    KIV_ASSERT(node);
    _nodes.erase(node->GetNodeName());
    _hierarchyStale = true;
    return true;
}

bool NemoScene::SetTargetNode(const std::shared_ptr<INode>& node)
{
    _targetNode = node ? AsEngineNode(node) : nullptr;
    _hierarchyStale = true;
    return true;
}

bool NemoScene::ConnectNodes(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to, size_t inputIndex)
{
    const auto producer = AsEngineNode(from);
    const auto consumer = AsEngineNode(to);
    if (!consumer->SetInputNode(inputIndex, producer))
        return false;
    producer->SetOutputNode(producer->GetOutputNodeCount(), consumer);
    _hierarchyStale = true;
    return true;
}

bool NemoScene::DisconnectNodes(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to, size_t inputIndex)
{
    const auto producer = AsEngineNode(from);
    const auto consumer = AsEngineNode(to);
    if (const auto outputIndex = producer->GetOutputIndex(*consumer))
        producer->ClearOutputNode(*outputIndex);
    consumer->ClearInputNode(inputIndex);
    _hierarchyStale = true;
    return true;
}

std::shared_ptr<INode> NemoScene::GetNode(std::string_view name) const
{
    const auto entry = _nodes.find(name);
    return entry == _nodes.end() ? nullptr : entry->second;
}

std::shared_ptr<INode> NemoScene::GetNode(size_t index) const
{
    return index < _nodes.size() ? std::next(_nodes.begin(), ptrdiff_t(index))->second : nullptr;
}

const SceneParmMap& NemoScene::GetParmMap()
{
    static const SceneParmMap g_classParmMap = [] {
        SceneParmMap map;
        map.AddParameter("CameraFovY", &NemoScene::_cameraFovY);
        map.AddParameter("CameraNear", &NemoScene::_cameraNear);
        map.AddParameter("CameraFar", &NemoScene::_cameraFar);
        AddLightMappings(map, &NemoScene::_lights);
        return map;
    }();
    return g_classParmMap;
}

bool NemoScene::SetParameterValue(std::string_view name, const Value& value)
{
    return GetParmMap().SetValue(name, value, *this);
}

Value NemoScene::GetParameterValue(std::string_view name) const
{
    return GetParmMap().GetValue(name, *this);
}

bool NemoScene::IsParameterValid(std::string_view nodeName, std::string_view parameterName) const
{
    const auto node = GetNode(nodeName);
    return node && node->GetParameterType(parameterName) != vtEmpty;
}

void NemoScene::BuildSceneHierarchy()
{
    if (!std::exchange(_hierarchyStale, false))
        return;

    std::vector<std::shared_ptr<GeometryNode>> geometryNodes;
    for (const auto& [name, node] : _nodes) {
        if (auto geometry = std::dynamic_pointer_cast<GeometryNode>(node)) {
            geometry->ClearHierarchy();
            geometryNodes.push_back(std::move(geometry));
        }
    }

    _roots.clear();
    for (const auto& node : geometryNodes) {
        if (node->GetParentName().empty()) {
            _roots.push_back(node);
        } else if (const auto parent = std::dynamic_pointer_cast<GeometryNode>(GetNode(node->GetParentName()))) {
            node->SetParent(parent);
            parent->SetChild(node);
        }
    }
}

size_t NemoScene::GetRootCount()
{
    BuildSceneHierarchy();
    return _roots.size();
}

const std::shared_ptr<GeometryNode>& NemoScene::GetRootNode(size_t index)
{
    BuildSceneHierarchy();
    return _roots[index];
}

} // namespace Nemo
