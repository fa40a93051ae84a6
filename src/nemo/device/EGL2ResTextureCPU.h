#pragma once

#include "nemo/device/IResource.h"

#include <mutex>
#include <vector>

namespace NemoRender {

/// The pixels of a texture in main memory, laid out as GL takes and gives them.
class EGL2ResTextureCPU final : public IResTextureCPU {
public:
    explicit EGL2ResTextureCPU(const TextureSettings& settings);

    /// Memory that is locked stays until the object goes: another thread may be writing to it.
    void Destroy() override;
    /// Uploads into a GPU texture of the same layout.
    void TransferTo(IResource& target) override;

    Nemo::LockedBuffer Lock() override;
    void Unlock() override;
    void UpdateBuffer(const void* data, size_t size, size_t offset) override;

private:
    size_t GetByteCount() const;
    void SetStateUnlessDestroyed(ResourceState state);

    std::mutex _mutex; ///< Guards the allocation of _memory and the changes of state, not the pixels.
    std::vector<uint8_t> _memory;
};

} // namespace NemoRender
