#pragma once

#include "nemo/core/BufferResourceTypes.h"
#include "nemo/core/IInstance.h"
#include "nemo/device/IRender.h"

namespace Nemo {

/// What nodes, scenes and buffers may ask of their instance besides.
class IInstanceInternal : public IInstance {
public:
    /// An image of that size and format from a pool, preferring one that holds `contentID`. Its pixels are whatever
    /// the last user left. Null if none can be had; never throws. Nodes use PooledTexture.
    virtual std::shared_ptr<NemoRender::IResource> GetBufferResource(std::string_view caller, BufferResourceTypes type,
                                                                     const ImageSettings& settings, bool createNew,
                                                                     ContentID contentID) = 0;
    virtual void ReturnBufferResource(std::string_view caller, BufferResourceTypes type,
                                      std::shared_ptr<NemoRender::IResource> resource) = 0;

    /// Null unless the instance is initialised. Each Initialize makes a new device.
    virtual std::shared_ptr<NemoRender::IRender> GetRender() const = 0;

    // What nodes share until Shutdown; see ResourceNames.h. Null for an unknown name. Guarded by the context.
    virtual void SetNamedResource(std::string_view name, std::shared_ptr<NemoRender::IResourceGPU> resource) = 0;
    virtual std::shared_ptr<NemoRender::IResourceGPU> GetNamedResource(std::string_view name) const = 0;
    virtual void SetNamedState(std::string_view name, NemoRender::StatePtr state) = 0;
    virtual NemoRender::StatePtr GetNamedState(std::string_view name) const = 0;

    /// One that no image of the process has had before.
    virtual ContentID GetNewContentID() const = 0;
    /// The hook for dumping intermediate images. It is as dormant as the log.
    virtual void DebugResource(int level, const std::shared_ptr<NemoRender::IResource>& resource,
                               std::string_view label, std::string_view nodeName) = 0;
    /// Width over height of the frame as it is seen.
    virtual double GetFrameAspect() const = 0;
    virtual void LogAndClearTimers() = 0;
};

} // namespace Nemo
