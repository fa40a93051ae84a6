#include "nemo/core/ResourcePools.h"

#include "nemo/core/NemoLog.h"

#include <algorithm>
#include <cinttypes>

using namespace NemoRender;

namespace Nemo {
namespace {

/// By pool.
constexpr ResourceUsage kUsages[kPoolCount] = {ruDynamic, ruDynamic, ruIntermediate, ruIntermediate,
                                               ruOutput,  ruDisplay, ruOutput,       ruOutput};

uint64_t BudgetOf(ResourceMode mode)
{
    return mode == rmMinimum ? 16'000'000 : mode == rmMaximum ? 96'000'000 : 32'000'000;
}

ITexture& AsTexture(const std::shared_ptr<IResource>& image)
{
    return dynamic_cast<ITexture&>(*image);
}

uint64_t ByteCount(const ImageSettings& image)
{
    return uint64_t(image.height) * image.rowPitch;
}

void LogCounts(const char* label, const std::array<size_t, kPoolCount>& counts)
{
    NEMO_LOG(ltPools,
             "%scpuInput=%02zu cpuTexture=%02zu cpuOutput=%02zu  |  gpuInput=%02zu gpuTexture=%02zu, gpuDisplay=%02zu "
             "gpuOutput=%02zu\n",
             label, counts[brCpuInput], counts[brCpuTexture], counts[brCpuOutput], counts[brGpuInput],
             counts[brGpuTexture], counts[brGpuDisplay], counts[brGpuOutput]);
}

} // namespace

void ResourcePools::Open(std::shared_ptr<IRender> render, ResourceMode mode)
{
    const std::lock_guard lock(_mutex);
    _render = std::move(render);
    _budget = BudgetOf(mode);
    _spareInputBudget = _budget / (mode == rmMaximum ? 3 : 4);
}

void ResourcePools::Close()
{
    const std::lock_guard lock(_mutex);
    _render.reset();
    for (Pool& pool : _pools)
        pool.clear();
    _inUse = {};
    _cpuBytes = _gpuBytes = 0;
}

std::shared_ptr<IResource> ResourcePools::Take(const Request& request)
{
    const std::lock_guard lock(_mutex);
    if (!_render)
        return nullptr;

    Pool& pool = _pools[request.type];
    std::shared_ptr<IResource> image;
    if (const auto reusable = FindReusable(request); reusable != pool.end()) {
        image = *reusable;
        pool.erase(reusable);
        const ImageSettings& wanted = request.settings;
        AsTexture(image).AdjustSettings(wanted.fieldMode, wanted.fieldOrder, wanted.rowOrder, wanted.premultiplied);
    } else if (MakeRoom(request)) {
        image = Create(request);
    } else {
        return nullptr;
    }

    if (request.type == brGpuWPF)
        pool.push_front(image);
    ++_inUse[request.type];
    return image;
}

ResourcePools::Pool::iterator ResourcePools::FindReusable(const Request& request)
{
    Pool& pool = _pools[request.type];
    const auto fits = [&](const auto& image) { return AsTexture(image).CompareImageSettings(request.settings); };

    if (!IsCpuPool(request.type)) {
        for (const ContentID wanted : {request.contentID, kNoContent}) {
            const auto holdsWanted = [&](const auto& image) {
                return fits(image) && AsTexture(image).GetContentID() == wanted;
            };
            if (const auto found = std::ranges::find_if(pool, holdsWanted); found != pool.end())
                return found;
        }
    }

    // What is left holds another input's picture, which would have to be uploaded again in every frame.
    if (request.type == brGpuInput && request.firstSample && _gpuBytes < _spareInputBudget)
        return pool.end();
    return std::ranges::find_if(pool, fits);
}

bool ResourcePools::MakeRoom(const Request& request)
{
    if (request.type == brGpuWPF)
        return true;

    Pool& pool = _pools[request.type];
    while (BytesOf(request.type) > _budget && !pool.empty())
        Destroy(request.type, pool.begin());
    return BytesOf(request.type) <= _budget || request.createNew || _inUse[request.type] == 0;
}

std::shared_ptr<IResource> ResourcePools::Create(const Request& request)
{
    TextureSettings settings(request.settings, nullptr, kUsages[request.type]);
    FillInternalImageSettings(settings.image);

    std::shared_ptr<IResource> image;
    if (IsCpuPool(request.type))
        image = _render->CreateResourceCPU(settings);
    else
        image = _render->CreateResourceGPU(settings);
    BytesOf(request.type) += ByteCount(settings.image);
    return image;
}

void ResourcePools::Destroy(BufferResourceTypes type, Pool::iterator image)
{
    BytesOf(type) -= ByteCount(AsTexture(*image).GetImageSettings());
    _render->DestroyResource(**image);
    _pools[type].erase(image);
}

void ResourcePools::Return(BufferResourceTypes type, std::shared_ptr<IResource> resource)
{
    const std::lock_guard lock(_mutex);
    // Shutdown destroys every image, so this also keeps those of an earlier device out.
    if (!_render || !resource || resource->GetState() == rsDestroyed)
        return;

    if (auto* texture = dynamic_cast<IResTextureGPU*>(resource.get())) {
        texture->SetNoReturn(false);
        texture->SetCanClear(true);
    } else if (resource->GetState() == rsLocked) {
        _render->UnlockResourceBuffer(*resource);
        AsTexture(resource).SetContentID(kNoContent);
    }

    if (type != brGpuWPF)
        _pools[type].push_front(std::move(resource));
    if (_inUse[type] > 0)
        --_inUse[type];
}

void ResourcePools::Trim(size_t keep)
{
    const std::lock_guard lock(_mutex);
    for (size_t type = 0; type < kPoolCount; ++type) {
        while (_pools[type].size() > keep)
            Destroy(BufferResourceTypes(type), std::prev(_pools[type].end()));
    }
}

void ResourcePools::ResetBufferContentIDs()
{
    const std::lock_guard lock(_mutex);
    for (const auto& image : _pools[brGpuInput])
        AsTexture(image).SetContentID(kNoContent);
}

PoolUsage ResourcePools::GetUsage() const
{
    const std::lock_guard lock(_mutex);
    PoolUsage usage{.cpuBytes = _cpuBytes, .gpuBytes = _gpuBytes, .inUse = _inUse};
    std::ranges::transform(_pools, usage.idle.begin(), &Pool::size);
    return usage;
}

void ResourcePools::LogAvailableResources(const char* heading) const
{
    const PoolUsage usage = GetUsage();
    const std::lock_guard lock(_mutex);
    NEMO_LOG(ltPools, "%s\n", heading);
    NEMO_LOG(ltPools, " - CPU Bytes = %" PRIu64 " (Max=%" PRIu64 ") | GPU Bytes = %" PRIu64 " (Max=%" PRIu64 ")\n",
             usage.cpuBytes, _budget, usage.gpuBytes, _budget);
    LogCounts(" - Available  - ", usage.idle);
    LogCounts(" - In-Use     - ", usage.inUse);
}

} // namespace Nemo
