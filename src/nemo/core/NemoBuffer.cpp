#include "nemo/core/NemoBuffer.h"

#include "base/Assert.h"
#include "nemo/core/NemoException.h"
#include "nemo/core/NemoLog.h"
#include "nemo/core/ResourceNames.h"

#include <algorithm>

using namespace NemoRender;

namespace Nemo {
namespace {

struct PooledName {
    std::string_view name;
    BufferResourceTypes pool;
};

/// An image under any other name is simply let go.
constexpr PooledName kPooledNames[] = {
    {rnCpuInput, brCpuInput},
    {rnCpuInputAlpha, brCpuInput},
    {rnGpuInput, brGpuInput},
    {rnGpuOutput, brGpuOutput},
    {rnCpuOutput, brCpuOutput},
    {rnGpuIntermediate, brGpuTexture},
    {rnGpuIntermediateF1, brGpuTexture},
    {rnGpuIntermediateF2, brGpuTexture},
    {rnCpuIntermediate, brCpuTexture},
    {rnCpuIntermediateF1, brCpuTexture},
    {rnCpuIntermediateF2, brCpuTexture},
    {rnGpuDisplay, brGpuDisplay},
    {rnGpuField1, brGpuTexture},
    {rnGpuField2, brGpuTexture},
};

constexpr int kCopyDebugLevel = 17;

} // namespace

NemoBuffer::NemoBuffer(BufferTypes type, const std::shared_ptr<IInstanceInternal>& instance,
                       const ImageSettings& settings)
    : _type(type)
    , _settings(settings)
    , _instance(instance)
    , _render(instance->GetRender())
{
}

NemoBuffer::~NemoBuffer()
{
    if (_instance.expired())
        NEMO_LOG(ltError, "NemoInstance::~NemoBuffer() - no instance to return buffer to\n");
    for (const auto& [name, resource] : _resources)
        ReturnNamedResource(name);
}

std::shared_ptr<IInstanceInternal> NemoBuffer::GetInstanceInternal() const
{
    auto instance = _instance.lock();
    const auto render = _render.lock();
    return instance && render && instance->GetRender() == render ? instance : nullptr;
}

std::shared_ptr<IResource> NemoBuffer::GetNamedResource(std::string_view name) const
{
    const auto entry = _resources.find(name);
    return entry == _resources.end() ? nullptr : entry->second;
}

void NemoBuffer::SetNamedResource(std::string_view name, std::shared_ptr<IResource> resource)
{
    auto& slot = _resources[std::string(name)];
    if (slot) {
        NEMO_LOG(ltWarning, "NemoBuffer(%p)::SetNamedResource(%s) WARNING - already has resource (%p)\n", this,
                 std::string(name).c_str(), slot.get());
        ReturnNamedResource(name);
    }
    slot = std::move(resource);
}

void NemoBuffer::ReturnNamedResource(std::string_view name)
{
    const auto* pooled = std::ranges::find(kPooledNames, name, &PooledName::name);
    const auto instance = GetInstanceInternal();
    if (auto resource = GetNamedResource(name); resource && instance && pooled != std::end(kPooledNames))
        instance->ReturnBufferResource("fromNemoBuffer", pooled->pool, std::move(resource));
}

std::shared_ptr<IResource> NemoBuffer::FindResource(std::initializer_list<std::string_view> names) const
{
    for (const std::string_view name : names) {
        if (auto resource = GetNamedResource(name))
            return resource;
    }
    return nullptr;
}

TexturePtr NemoBuffer::FindRenderedImage(FieldMode field) const
{
    const auto image = field == fmFirstField    ? FindResource({rnGpuField1, rnGpuField2, rnGpuDisplay, rnGpuOutput})
                       : field == fmSecondField ? FindResource({rnGpuField2, rnGpuField1, rnGpuDisplay, rnGpuOutput})
                                                : FindResource({rnGpuDisplay, rnGpuOutput});
    return std::dynamic_pointer_cast<IResTextureGPU>(image);
}

std::shared_ptr<IResTextureCPU> NemoBuffer::GetCPUImage(bool alpha) const
{
    if (_type != btInput && _type != btOutput)
        return nullptr;
    const std::string_view name = _type == btOutput ? rnCpuOutput : alpha ? rnCpuInputAlpha : rnCpuInput;
    return std::dynamic_pointer_cast<IResTextureCPU>(GetNamedResource(name));
}

LockedBuffer NemoBuffer::Lock(bool alpha)
{
    if (_type == btInputApp)
        throw ecNotSupported;
    const auto image = GetCPUImage(alpha);
    const auto render = _render.lock();
    return image && render && GetInstanceInternal() ? render->LockResourceBuffer(*image) : LockedBuffer();
}

bool NemoBuffer::Unlock(bool alpha)
{
    if (_type == btInputApp)
        throw ecNotSupported;
    const auto image = GetCPUImage(alpha);
    if (!image)
        return false;

    const auto render = _render.lock();
    if (const auto instance = GetInstanceInternal()) {
        image->SetContentID(instance->GetNewContentID());
        render->UnlockResourceBuffer(*image);
    }
    return true;
}

bool NemoBuffer::UpdateBuffer(const void* source, size_t byteCount, size_t offset, bool alpha)
{
    if (_type != btInput || !source)
        return true;

    const LockedBuffer plane = Lock(alpha);
    const size_t capacity = plane.rowPitch * _settings.height;
    const size_t count = byteCount == 0 ? capacity : byteCount;
    const bool fits = count <= capacity && offset <= capacity - count;
    if (plane.pixels && fits)
        std::copy_n(static_cast<const uint8_t*>(source), count, plane.pixels + offset);
    Unlock(alpha);
    return fits || !plane.pixels;
}

bool NemoBuffer::SetAppBuffer(uint8_t* pixels, bool alpha)
{
    if (_type != btInputApp)
        return false;
    _appPlanes[alpha].pixels = pixels;
    if (const auto instance = GetInstanceInternal())
        _appPlanes[alpha].contentID = instance->GetNewContentID();
    return true;
}

bool NemoBuffer::CopyFromBuffer(const std::shared_ptr<IBuffer>& source, FieldMode field)
{
    const auto* other = dynamic_cast<const NemoBuffer*>(source.get());
    KIV_ASSERT(other);

    std::shared_ptr<IResource> from = other->FindRenderedImage(field);
    if (!from)
        from = other->FindResource({rnGpuTexture, rnGpuInput, rnCpuOutput, rnCpuTexture, rnCpuInput});
    if (!from)
        return false;
    // The device copies only between the GPU and memory, so a destination that holds images on both sides takes the
    // copy on the side across from the source.
    const auto to = from->GetResourceType() == rtTextureGPU
                        ? FindResource({rnCpuOutput, rnCpuTexture, rnCpuInput})
                        : FindResource({rnGpuOutput, rnGpuDisplay, rnGpuTexture, rnGpuInput});
    if (!to)
        return false;

    const auto render = _render.lock();
    if (!render)
        return true;
    const ScopedContext context(*render);
    if (const auto instance = GetInstanceInternal()) {
        render->TransferResource(*from, *to);
        instance->DebugResource(kCopyDebugLevel, from, "Copy From", "");
        instance->DebugResource(kCopyDebugLevel, to, "Copy To", "");
    }
    return true;
}

void* NemoBuffer::GetDeviceInterface() const
{
    const TexturePtr image = FindRenderedImage(fmProgressive);
    return image ? image->GetDeviceInterface() : nullptr;
}

} // namespace Nemo
