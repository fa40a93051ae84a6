#pragma once

#include "render/IManager.h"

namespace RenderModel {

/// Makes the members of the render model and joins them up. The player and the renderer each hold the source provider,
/// so either keeps working for whoever holds it after `Shutdown`.
class Manager final : public IManager {
public:
    ~Manager() override;

    void Initialize() override;
    void Shutdown() override;
    bool IsInitialized() const override { return _instance != nullptr; }
    std::shared_ptr<IMGAdapter::IIMGInstance> GetInstance() override { return _instance; }
    std::shared_ptr<IPlayer> GetPlayer() override { return _player; }
    std::shared_ptr<IRender> GetRender() override { return _render; }
    std::shared_ptr<ISourceProvider> GetSourceProvider() override { return _sourceProvider; }
    void Pause() override {}
    void Resume() override {}

private:
    std::shared_ptr<IMGAdapter::IIMGInstance> _instance;
    std::shared_ptr<IPlayer> _player;
    std::shared_ptr<IRender> _render;
    std::shared_ptr<ISourceProvider> _sourceProvider;
};

} // namespace RenderModel
