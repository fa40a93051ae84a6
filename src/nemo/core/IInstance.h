#pragma once

#include "nemo/core/IBuffer.h"
#include "nemo/core/ISample.h"
#include "nemo/core/IScene.h"
#include "nemo/core/InstanceSettings.h"

namespace Nemo {

class LogTimer;

enum InstanceState : int32_t {
    isUninitialized = 0,
    isReady = 1,
    isShuttingDown = 6,
    isNodeFailed = 7, ///< A node of the last frame failed; the next frame starts afresh.
};

/// One rendering context: a device, the pools of its images and the resources that its nodes share.
/// Any thread may call it. Operations that need GL hold the context for their own length and take turns;
/// Initialize must not run beside any other.
class IInstance : public AppData {
public:
    virtual ~IInstance() = default;

    /// Completes `settings` and starts the device, shutting down first if need be. False without such a device or
    /// without usable GL; throws ecInvalidParameter for sizes and formats that cannot be used.
    virtual bool Initialize(InstanceSettings& settings) = 0;
    virtual bool Shutdown() = 0;
    virtual const InstanceSettings& GetSettings() const = 0;
    virtual InstanceState GetState() const = 0;

    virtual std::shared_ptr<IScene> CreateScene() = 0;
    virtual std::shared_ptr<ISample> CreateSample(std::shared_ptr<IScene> scene) = 0;
    /// Completes `settings`: pfInvalid takes the instance's whole format for that type, a size or aspect of 0 just
    /// that. `createNew` allows exceeding the budget; `sepAlpha` adds an alpha plane to a packed input.
    /// Null if an input's memory cannot be had.
    virtual std::shared_ptr<IBuffer> GetBuffer(BufferTypes type, ImageSettings& settings, bool createNew,
                                               ContentID contentID, bool sepAlpha) = 0;

    /// Renders one frame into the sample's output buffer. False if the target was never reached, as when an input
    /// picture is missing. A node that merely failed leaves isNodeFailed and black in its place.
    virtual bool RenderSample(const std::shared_ptr<IScene>& scene, const std::shared_ptr<ISample>& sample) = 0;
    /// Presents the rendered frame on the drawable.
    virtual bool Display(const std::shared_ptr<ISample>& sample, FieldMode field) = 0;
    /// Copies the rendered frame to where the output buffer's Lock finds it.
    virtual bool DoReadback(const std::shared_ptr<ISample>& sample) = 0;
    /// Throws ecNotSupported for an instance that does not display.
    virtual bool WindowResize() = 0;

    virtual LogTimer& GetLogTimer() = 0;
    virtual LogTimer& GetSceneLogTimer(IScene& scene) = 0;
    virtual LogTimer& GetSceneDetailLogTimer(IScene& scene) = 0;
    virtual void SetDebugFilePath(std::string path) = 0;

    /// Trims every pool to two idle images, or to none.
    virtual bool ReleaseExtraMemory(bool all) = 0;
};

} // namespace Nemo
