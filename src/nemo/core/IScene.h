#pragma once

#include "nemo/core/INode.h"

namespace Nemo {

/// A node graph with its camera and four lights. Used by one thread at a time.
class IScene : public AppData {
public:
    virtual ~IScene() = default;

    /// Replaces any node of the same name. Null for an unknown class.
    virtual std::shared_ptr<INode> CreateNode(std::string_view className, const std::string& nodeName) = 0;
    /// Lets go of the node. Its links and the target node stay as they are.
    virtual bool DestroyNode(const std::shared_ptr<INode>& node) = 0;
    /// Where a render starts; null clears it.
    virtual bool SetTargetNode(const std::shared_ptr<INode>& node) = 0;
    /// False if `to` has no such input.
    virtual bool ConnectNodes(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to,
                              size_t inputIndex) = 0;
    virtual bool DisconnectNodes(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to,
                                 size_t inputIndex) = 0;

    virtual std::shared_ptr<INode> GetTargetNode() const = 0;
    virtual std::shared_ptr<INode> GetNode(std::string_view name) const = 0;
    virtual size_t GetNodeCount() const = 0;
    /// In name order; null past the end.
    virtual std::shared_ptr<INode> GetNode(size_t index) const = 0;

    /// Scenes have no text form in this product: always false.
    virtual bool ReadFromXML(const std::string& xml) = 0;

    // "CameraFovY", "CameraNear", "CameraFar" and "lights[0].LightType" to "lights[3].SpotInner".
    virtual ValueType GetParameterType(std::string_view name) const = 0;
    virtual bool SetParameterValue(std::string_view name, const Value& value) = 0;
    virtual Value GetParameterValue(std::string_view name) const = 0;
    /// Whether a light's type differs from the last call, by whichever caller. True the first time.
    virtual bool HaveLightValuesChanged() = 0;

    /// Whether the scene has such a node, and the node such a parameter.
    virtual bool IsParameterValid(std::string_view nodeName, std::string_view parameterName) const = 0;
};

} // namespace Nemo
