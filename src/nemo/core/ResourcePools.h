#pragma once

#include "nemo/core/BufferResourceTypes.h"
#include "nemo/core/InstanceSettings.h"
#include "nemo/device/IRender.h"

#include <deque>
#include <mutex>

namespace Nemo {

constexpr bool IsCpuPool(BufferResourceTypes type)
{
    return type == brCpuInput || type == brCpuTexture || type == brCpuOutput;
}

struct PoolUsage {
    // Of all pooled images, idle or in use.
    uint64_t cpuBytes = 0;
    uint64_t gpuBytes = 0;
    std::array<size_t, kPoolCount> idle = {};
    std::array<size_t, kPoolCount> inUse = {};

    bool operator==(const PoolUsage&) const = default;
};

/// Keeps an instance's images for reuse, within one budget for main memory and one for the GPU.
/// Any thread; whatever makes or destroys a GPU image needs the device's context.
class ResourcePools {
public:
    struct Request {
        BufferResourceTypes type;
        ImageSettings settings;
        bool createNew; ///< Even beyond the budget.
        ContentID contentID;
        bool firstSample; ///< The first frame of a scene gives each input a texture of its own, while that is cheap.
    };

    void Open(std::shared_ptr<NemoRender::IRender> render, ResourceMode mode);
    /// Lets go of the idle images and forgets those in use.
    void Close();

    /// Null if the pools are closed or the budget forbids another image.
    std::shared_ptr<NemoRender::IResource> Take(const Request& request);
    void Return(BufferResourceTypes type, std::shared_ptr<NemoRender::IResource> resource);

    /// Destroys the longest idle images of each pool until `keep` are left.
    void Trim(size_t keep);
    /// Marks the idle input textures as blank.
    void ResetBufferContentIDs();

    PoolUsage GetUsage() const;
    void LogAvailableResources(const char* heading) const;

private:
    /// The idle images, the last returned first.
    using Pool = std::deque<std::shared_ptr<NemoRender::IResource>>;

    Pool::iterator FindReusable(const Request& request);
    bool MakeRoom(const Request& request);
    std::shared_ptr<NemoRender::IResource> Create(const Request& request);
    void Destroy(BufferResourceTypes type, Pool::iterator image);
    uint64_t& BytesOf(BufferResourceTypes type) { return IsCpuPool(type) ? _cpuBytes : _gpuBytes; }

    mutable std::mutex _mutex; ///< Guards all below.
    std::shared_ptr<NemoRender::IRender> _render;
    std::array<Pool, kPoolCount> _pools;
    std::array<size_t, kPoolCount> _inUse = {};
    uint64_t _cpuBytes = 0;
    uint64_t _gpuBytes = 0;
    uint64_t _budget = 0;
    uint64_t _spareInputBudget = 0;
};

} // namespace Nemo
