#pragma once

#include "nemo/core/IInstanceInternal.h"
#include "nemo/core/LogTimer.h"
#include "nemo/core/ResourcePools.h"

#include <map>

namespace Nemo {

/// Owns a device, its pools and the named resources, and leaves each frame to a RenderPass.
class NemoInstance final : public IInstanceInternal, public std::enable_shared_from_this<NemoInstance> {
public:
    NemoInstance();
    ~NemoInstance() override;

    bool Initialize(InstanceSettings& settings) override;
    bool Shutdown() override;
    const InstanceSettings& GetSettings() const override { return _settings; }
    InstanceState GetState() const override { return _state; }

    std::shared_ptr<IScene> CreateScene() override;
    std::shared_ptr<ISample> CreateSample(std::shared_ptr<IScene> scene) override;
    std::shared_ptr<IBuffer> GetBuffer(BufferTypes type, ImageSettings& settings, bool createNew, ContentID contentID,
                                       bool sepAlpha) override;

    bool RenderSample(const std::shared_ptr<IScene>& scene, const std::shared_ptr<ISample>& sample) override;
    bool Display(const std::shared_ptr<ISample>& sample, FieldMode field) override;
    bool DoReadback(const std::shared_ptr<ISample>& sample) override;
    bool WindowResize() override;

    LogTimer& GetLogTimer() override { return _timers; }
    LogTimer& GetSceneLogTimer(IScene& scene) override;
    LogTimer& GetSceneDetailLogTimer(IScene& scene) override;
    void SetDebugFilePath(std::string path) override { _debugFilePath = std::move(path); }
    bool ReleaseExtraMemory(bool all) override;

    std::shared_ptr<NemoRender::IResource> GetBufferResource(std::string_view caller, BufferResourceTypes type,
                                                             const ImageSettings& settings, bool createNew,
                                                             ContentID contentID) override;
    void ReturnBufferResource(std::string_view caller, BufferResourceTypes type,
                              std::shared_ptr<NemoRender::IResource> resource) override;
    std::shared_ptr<NemoRender::IRender> GetRender() const override;

    void SetNamedResource(std::string_view name, std::shared_ptr<NemoRender::IResourceGPU> resource) override;
    std::shared_ptr<NemoRender::IResourceGPU> GetNamedResource(std::string_view name) const override;
    void SetNamedState(std::string_view name, NemoRender::StatePtr state) override;
    NemoRender::StatePtr GetNamedState(std::string_view name) const override;

    ContentID GetNewContentID() const override { return ++g_nextContentID; }
    void DebugResource(int, const std::shared_ptr<NemoRender::IResource>&, std::string_view, std::string_view) override
    {
    }
    double GetFrameAspect() const override;
    void LogAndClearTimers() override;

    PoolUsage GetPoolUsage() const { return _pools.GetUsage(); }

private:
    enum TimerRow : size_t {
        trInitialize,
        trPreAllocate,
        trReleaseExtra,
        trShutdown,
        trDisplays,
        trReadbacks,
        trGetResource
    };

    void SetRender(std::shared_ptr<NemoRender::IRender> render);
    /// Runs `work` with the device's context current. False without running it unless the instance is initialised.
    template <class Work>
    bool WithDevice(Work work);

    static inline std::atomic<ContentID> g_nextContentID = kNoContent;

    InstanceSettings _settings;
    std::atomic<InstanceState> _state = isUninitialized;

    mutable std::mutex _renderMutex; ///< Guards the pointer below, not the device.
    std::shared_ptr<NemoRender::IRender> _render;

    ResourcePools _pools;
    std::atomic<bool> _firstSample = true; ///< The frame being rendered is the first of its scene.
    std::map<std::string, std::shared_ptr<NemoRender::IResourceGPU>, std::less<>> _namedResources;
    std::map<std::string, NemoRender::StatePtr, std::less<>> _namedStates;

    LogTimer _timers;
    std::string _debugFilePath;
};

} // namespace Nemo
