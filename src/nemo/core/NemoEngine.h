#pragma once

#include "nemo/core/IEngine.h"

#include <vector>

namespace NemoRender {
class IRender;
}

namespace Nemo {

struct NemoRenderData {
    const char* name;
    std::shared_ptr<NemoRender::IRender> (*creator)();
};

struct NemoNodeData {
    NodeTypes type;
    const char* className;
    std::shared_ptr<INode> (*creator)();
};

/// Ends with a row without a name.
extern const NemoRenderData g_NemoRenderList[];
/// Ends with a row of type ntListEnd. The standard nodes define it.
extern const NemoNodeData g_NemoNodeList[];

/// Makes instances, and devices and nodes by name.
class NemoEngine final : public IEngine {
public:
    /// The one that GetNemoEngine hands out.
    static std::shared_ptr<NemoEngine> Get();

    NemoEngine();
    ~NemoEngine() override;

    std::shared_ptr<IInstance> CreateInstance() override;
    size_t GetRenderCount() const override { return _renders.size(); }
    size_t GetNodeCount() const override { return _nodeClasses.size(); }
    NodeTypes GetNodeType(size_t index) const override;
    const char* GetNodeClassName(size_t index) const override;

    /// An empty name takes the first device. Null for an unknown one.
    std::shared_ptr<NemoRender::IRender> CreateRender(std::string_view name) const;
    /// Null for an unknown class.
    std::shared_ptr<INode> CreateNode(std::string_view className) const;

private:
    void AddRenders();
    void AddNodes();

    std::vector<NemoRenderData> _renders;
    std::vector<NemoNodeData> _nodeClasses;
};

} // namespace Nemo
