#include "nemo/core/NemoEngine.h"

#include "nemo/core/NemoInstance.h"
#include "nemo/core/NemoLog.h"
#include "nemo/device/RenderEGL2.h"

#include <mutex>

namespace Nemo {

const NemoRenderData g_NemoRenderList[] = {
    {"RenderEGL2", NemoRender::RenderEGL2Creator},
    {nullptr, nullptr},
};

std::shared_ptr<IEngine> GetNemoEngine()
{
    return NemoEngine::Get();
}

std::shared_ptr<NemoEngine> NemoEngine::Get()
{
    static std::mutex mutex;
    static std::weak_ptr<NemoEngine> shared;

    const std::lock_guard lock(mutex);
    auto engine = shared.lock();
    if (!engine)
        shared = engine = std::make_shared<NemoEngine>();
    return engine;
}

NemoEngine::NemoEngine()
{
    NemoLog::Initialize();
    NEMO_LOG(ltEngine, "NemoEngine::NemoEngine - start\n");
    AddRenders();
    AddNodes();
    NEMO_LOG(ltEngine, "NemoEngine::NemoEngine - end\n");
}

NemoEngine::~NemoEngine()
{
    NemoLog::Shutdown();
}

void NemoEngine::AddRenders()
{
    for (const NemoRenderData* row = g_NemoRenderList; row->name; ++row) {
        NEMO_LOG(ltRegistryRows, " - adding renderer %s\n", row->name);
        _renders.push_back(*row);
    }
}

void NemoEngine::AddNodes()
{
    for (const NemoNodeData* row = g_NemoNodeList; row->type != ntListEnd; ++row) {
        NEMO_LOG(ltRegistryRows, " - adding node class %s\n", row->className);
        _nodeClasses.push_back(*row);
    }
}

std::shared_ptr<IInstance> NemoEngine::CreateInstance()
{
    return std::make_shared<NemoInstance>();
}

NodeTypes NemoEngine::GetNodeType(size_t index) const
{
    return index < GetNodeCount() ? _nodeClasses[index].type : ntListEnd;
}

const char* NemoEngine::GetNodeClassName(size_t index) const
{
    return index < GetNodeCount() ? _nodeClasses[index].className : nullptr;
}

std::shared_ptr<NemoRender::IRender> NemoEngine::CreateRender(std::string_view name) const
{
    for (const NemoRenderData& row : _renders) {
        if (name.empty() || name == row.name)
            return row.creator();
    }
    NEMO_LOG(ltEngine, "NemoEngine::CreateRender %s - FAILED\n", std::string(name).c_str());
    return nullptr;
}

std::shared_ptr<INode> NemoEngine::CreateNode(std::string_view className) const
{
    for (const NemoNodeData& row : _nodeClasses) {
        if (className == row.className)
            return row.creator();
    }
    NEMO_LOG(ltEngine, "NemoEngine::CreateNode %s - FAILED\n", std::string(className).c_str());
    return nullptr;
}

} // namespace Nemo
