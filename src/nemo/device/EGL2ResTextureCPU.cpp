#include "nemo/device/EGL2ResTextureCPU.h"

#include "nemo/device/ResourceChecks.h"

using namespace Nemo;

namespace NemoRender {
namespace {

size_t RowPitchOf(const ImageSettings& image)
{
    return size_t(image.GetTexelWidth()) * (image.pixelFormat == pfA8 ? 1 : 4);
}

} // namespace

EGL2ResTextureCPU::EGL2ResTextureCPU(const TextureSettings& settings)
    : IResTextureCPU(settings)
    , _memory(GetByteCount())
{
    SetState(settings.state);
    if (settings.pixels)
        UpdateBuffer(settings.pixels, 0, 0);
}

size_t EGL2ResTextureCPU::GetByteCount() const
{
    return RowPitchOf(GetImageSettings()) * GetImageSettings().height;
}

void EGL2ResTextureCPU::SetStateUnlessDestroyed(ResourceState state)
{
    if (GetState() != rsDestroyed)
        SetState(state);
}

void EGL2ResTextureCPU::Destroy()
{
    const std::lock_guard lock(_mutex);
    if (GetState() != rsLocked && GetState() != rsDestroyed)
        _memory = std::vector<uint8_t>();
    SetState(rsDestroyed);
}

LockedBuffer EGL2ResTextureCPU::Lock()
{
    const std::lock_guard lock(_mutex);
    _memory.resize(GetByteCount());
    SetStateUnlessDestroyed(rsLocked);
    return {RowPitchOf(GetImageSettings()), _memory.data()};
}

void EGL2ResTextureCPU::Unlock()
{
    const std::lock_guard lock(_mutex);
    SetStateUnlessDestroyed(rsReady);
}

void EGL2ResTextureCPU::UpdateBuffer(const void* data, size_t size, size_t offset)
{
    const size_t count = RequireRoom(size, offset, GetByteCount());
    std::copy_n(static_cast<const uint8_t*>(data), count, Lock().pixels + offset);
    Unlock();
}

void EGL2ResTextureCPU::TransferTo(IResource& target)
{
    auto& texture = RequireKind<IResTextureGPU>(target);
    const ImageSettings& own = GetImageSettings();
    const ImageSettings& other = texture.GetImageSettings();
    if (RowPitchOf(own) != RowPitchOf(other) || own.height != other.height)
        throw NemoException(ecInvalidParameter);

    const std::lock_guard lock(_mutex);
    RequireState(*this, {rsCreated, rsReady});
    texture.SetTextureData(_memory.data());
    texture.SetContentID(GetContentID());
    SetState(rsReady);
}

} // namespace NemoRender
