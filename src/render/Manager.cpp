#include "render/Manager.h"

#include "render/MediaQueue.h"
#include "render/Player.h"
#include "render/Render.h"
#include "render/SourceProvider.h"

namespace RenderModel {

std::shared_ptr<IManager> GetManager()
{
    // The renderer shuts down on the media queue, which therefore has to be the older of the two.
    PI_GetMediaQueue();
    static const auto manager = std::make_shared<Manager>();
    return manager;
}

Manager::~Manager()
{
    Shutdown();
}

void Manager::Initialize()
{
    if (IsInitialized())
        return;
    _instance = CreateTitleEngine();
    _sourceProvider = std::make_shared<SourceProvider>();
    _player = std::make_shared<Player>(_sourceProvider);
    _render = std::make_shared<Render>(_sourceProvider);
}

void Manager::Shutdown()
{
    _instance = nullptr;
    _player = nullptr;
    _render = nullptr;
    _sourceProvider = nullptr;
}

} // namespace RenderModel
