#pragma once

#include "nemo/core/IScene.h"
#include "nemo/core/Light.h"
#include "nemo/core/LogTimer.h"

#include <map>
#include <vector>

namespace Nemo {

class GeometryNode;
class NemoNode;
class NemoScene;

using SceneParmMap = ParmMap<NemoScene>;

/// Owns the nodes of one graph, and keeps the hierarchy of its geometry nodes, its camera and its lights.
class NemoScene final : public IScene {
public:
    enum TimerRow : size_t { trSamples, trSingleNodes };
    enum DetailTimerRow : size_t {
        drUploads,
        drInput,
        drFilter,
        drGenerator,
        drGeometry,
        drBlend,
        drTarget,
        drSampleStart
    };

    NemoScene();
    ~NemoScene() override;

    std::shared_ptr<INode> CreateNode(std::string_view className, const std::string& nodeName) override;
    bool DestroyNode(const std::shared_ptr<INode>& node) override;
    bool SetTargetNode(const std::shared_ptr<INode>& node) override;
    bool ConnectNodes(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to, size_t inputIndex) override;
    bool DisconnectNodes(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to,
                         size_t inputIndex) override;

    std::shared_ptr<INode> GetTargetNode() const override { return _targetNode; }
    std::shared_ptr<INode> GetNode(std::string_view name) const override;
    size_t GetNodeCount() const override { return _nodes.size(); }
    std::shared_ptr<INode> GetNode(size_t index) const override;
    bool ReadFromXML(const std::string&) override { return false; }

    ValueType GetParameterType(std::string_view name) const override { return GetParameterValue(name).GetType(); }
    bool SetParameterValue(std::string_view name, const Value& value) override;
    Value GetParameterValue(std::string_view name) const override;
    bool HaveLightValuesChanged() override { return _lightWatch.HaveChanged(_lights); }
    bool IsParameterValid(std::string_view nodeName, std::string_view parameterName) const override;

    const Value& GetCameraFovY() const { return _cameraFovY; }
    const Value& GetCameraNear() const { return _cameraNear; }
    const Value& GetCameraFar() const { return _cameraFar; }
    const Lights& GetLights() const { return _lights; }

    /// Links the geometry nodes by their "Parent" values, if nodes, links or the target have changed since the last
    /// time. A new "Parent" alone is not such a change. A node whose parent is not found is never placed.
    void BuildSceneHierarchy();
    // The geometry nodes without a parent, in name order.
    size_t GetRootCount();
    const std::shared_ptr<GeometryNode>& GetRootNode(size_t index);

    bool IsFirstSampleForScene() const { return _firstSample; }
    void SetFirstSampleForScene(bool first) { _firstSample = first; }

    LogTimer& GetLogTimer() { return _timers; }
    LogTimer& GetDetailLogTimer() { return _detailTimers; }
    /// As dormant as the log.
    void LogSceneGraph() const {}

private:
    static const SceneParmMap& GetParmMap();

    Value _cameraFovY = 40.0; ///< In degrees.
    Value _cameraNear = 1.0;
    Value _cameraFar = 200.0;
    Lights _lights;
    LightTypeWatch _lightWatch;

    std::map<std::string, std::shared_ptr<INode>, std::less<>> _nodes;
    std::shared_ptr<INode> _targetNode;
    bool _hierarchyStale = true;
    std::vector<std::shared_ptr<GeometryNode>> _roots;
    bool _firstSample = true;

    LogTimer _timers;
    LogTimer _detailTimers;
};

} // namespace Nemo
