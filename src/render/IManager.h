#pragma once

#include <memory>

namespace IMGAdapter {
class IIMGInstance;
}

namespace RenderModel {

class IPlayer;
class IRender;
class ISourceProvider;

/// Owns what draws titles, montages and presets: the live player, the background renderer, the source of their
/// pictures, and a title engine that the interface shares.
/// `Initialize` and `Shutdown` belong to the main thread, while nothing else uses the manager; the rest to any thread.
class IManager {
public:
    virtual ~IManager() = default;

    /// A second call does nothing.
    virtual void Initialize() = 0;
    /// Lets go of the four members; each shuts down with its last holder.
    virtual void Shutdown() = 0;
    virtual bool IsInitialized() const = 0;

    // All four are empty unless the manager is initialised.
    virtual std::shared_ptr<IMGAdapter::IIMGInstance> GetInstance() = 0;
    virtual std::shared_ptr<IPlayer> GetPlayer() = 0;
    virtual std::shared_ptr<IRender> GetRender() = 0;
    virtual std::shared_ptr<ISourceProvider> GetSourceProvider() = 0;

    /// These two do nothing; the renderer has a pause of its own.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

/// The one manager of the process.
std::shared_ptr<IManager> GetManager();

} // namespace RenderModel
