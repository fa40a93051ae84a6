#pragma once

#include "nemo/core/ImageSettings.h"
#include "nemo/device/ResourceSettings.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Nemo {
class Value;
}

// The interfaces of the objects that a render device makes. An operation called in the wrong ResourceState
// throws ecInvalidState. The last owner may let go on any thread: the GL object is deleted when the device's
// context is next current.
namespace NemoRender {

/// Anything a device makes: a texture, buffer, shader or render state.
class IResource {
public:
    virtual ~IResource() = default;

    virtual const ResourceSettings& GetSettings() const = 0;
    ResourceType GetResourceType() const { return GetSettings().resourceType; }
    bool IsPreAllocated() const { return GetSettings().preAllocated; }

    ResourceState GetState() const { return _state; }
    void SetState(ResourceState state) { _state = state; }

    /// Frees what the object holds and leaves it in rsDestroyed.
    virtual void Destroy() = 0;
    /// Textures only: uploads or reads back into `target`, and hands it the content ID. Others throw ecNotSupported.
    virtual void TransferTo(IResource& target);

private:
    std::atomic<ResourceState> _state = rsCreated;
};

/// A resource that takes part in a draw. Callers go through IRender, which keeps track of what is bound.
class IResourceGPU : public IResource {
public:
    virtual void Select(int unit) = 0;
    /// Textures only; others throw ecNotSupported.
    virtual void Target(int unit);
    virtual void DeSelect(int unit) = 0;
};

/// Vertices or indices on the GPU.
class IResBufferGPU : public IResourceGPU {
public:
    const BufferSettings& GetSettings() const override = 0;

    /// Maps the buffer for writing. The row pitch is the element size.
    virtual Nemo::LockedBuffer Lock() = 0;
    virtual void Unlock() = 0;
    /// A size of 0 means the whole buffer. What does not fit throws ecInvalidParameter.
    virtual void UpdateBuffer(const void* data, size_t size, size_t offset) = 0;
};

/// A linked program. A uniform keeps its value until it is set again, and is converted to its declared type;
/// names that the program lacks are ignored. Both stages share one set of uniforms.
class IResShaderGPU : public IResourceGPU {
public:
    const ShaderSettings& GetSettings() const override = 0;

    virtual void SetVertexParm(std::string_view name, const Nemo::Value& value) = 0;
    virtual void SetPixelParm(std::string_view name, const Nemo::Value& value) = 0;

    /// False if the sources did not compile or link; a draw with such a shader throws ecInvalidState.
    virtual bool IsLinked() const = 0;
};

/// What textures have in common, on the GPU and in main memory: a layout and a name for their content.
class ITexture {
public:
    const Nemo::ImageSettings& GetImageSettings() const { return _settings.image; }
    /// Whether size and pixel format are the same, so that this texture can hold such an image.
    bool CompareImageSettings(const Nemo::ImageSettings& image) const;
    void AdjustSettings(Nemo::FieldMode fieldMode, Nemo::FieldOrder fieldOrder, Nemo::RowOrder rowOrder,
                        bool premultiplied);

    void SetContentID(Nemo::ContentID contentID) { _contentID = contentID; }
    Nemo::ContentID GetContentID() const { return _contentID; }

protected:
    ITexture(ResourceType type, const TextureSettings& settings);
    virtual ~ITexture() = default;

    TextureSettings _settings;

private:
    std::atomic<Nemo::ContentID> _contentID = Nemo::kNoContent;
};

/// A texture that can be sampled, rendered into and read back.
class IResTextureGPU : public IResourceGPU, public ITexture {
public:
    const TextureSettings& GetSettings() const final { return _settings; }

    /// Points at the GL name.
    virtual unsigned* GetDeviceInterface() = 0;
    virtual unsigned GetTextureId() const = 0;
    /// Replaces all pixels.
    virtual void SetTextureData(const void* pixels) = 0;

    // The number of node inputs that hold the texture in this frame. Both answer the new count.
    int IncrementUseCount() { return ++_useCount; }
    int DecrementUseCount() { return _useCount > 0 ? --_useCount : 0; }

    /// IRender::Clear leaves a target alone that cannot be cleared.
    void SetCanClear(bool canClear) { _canClear = canClear; }
    bool CanClear() const { return _canClear; }

    /// Marks a texture that a buffer owns, so that the render pass does not put it into a pool.
    void SetNoReturn(bool noReturn) { _noReturn = noReturn; }
    bool IsNoReturn() const { return _noReturn; }

protected:
    explicit IResTextureGPU(const TextureSettings& settings)
        : ITexture(rtTextureGPU, settings)
    {
    }

private:
    int _useCount = 0;
    bool _canClear = true;
    bool _noReturn = false;
};

/// A resource in main memory.
class IResourceCPU : public IResource {};

/// An image in main memory. Locking, unlocking and updating need no GL and work on any thread.
class IResTextureCPU : public IResourceCPU, public ITexture {
public:
    const TextureSettings& GetSettings() const final { return _settings; }

    virtual Nemo::LockedBuffer Lock() = 0;
    virtual void Unlock() = 0;
    /// A size of 0 means the whole image. What does not fit throws ecInvalidParameter.
    virtual void UpdateBuffer(const void* data, size_t size, size_t offset) = 0;

protected:
    explicit IResTextureCPU(const TextureSettings& settings)
        : ITexture(rtTextureCPU, settings)
    {
    }
};

/// A blend, depth, raster, stencil or sampling state.
class IState : public IResource {
public:
    void Destroy() final { SetState(rsDestroyed); }

    /// Sends GL what differs from `previous`, or everything if that is null or of another kind.
    virtual void Select(const IState* previous, int unit) const = 0;
};

using TexturePtr = std::shared_ptr<IResTextureGPU>;
using BufferPtr = std::shared_ptr<IResBufferGPU>;
using ShaderPtr = std::shared_ptr<IResShaderGPU>;
using StatePtr = std::shared_ptr<IState>;

} // namespace NemoRender
