#pragma once

#include "nemo/device/IResource.h"
#include "nemo/device/StateSettings.h"

#include <memory>

class GLDrawable;

namespace Nemo {

/// A device's description of itself. The one device there is has nothing to say.
struct RenderInfo {};

} // namespace Nemo

namespace NemoRender {

struct RenderSettings {
    std::shared_ptr<GLDrawable> drawable; ///< Null for an offscreen device.
    uint32_t width = 0;
    uint32_t height = 0;
    double pixelAspect = 1.0;
    bool depthStencil = true;
    int32_t samples = 0; ///< Unless 0, replaced by the sample count of the context.
};

/// The conventions of a graphics library.
enum RenderModel : int32_t {
    rmOpenGL,          ///< Rows run bottom-up and pixel centres lie at halves.
    rmHalfPixelOffset, ///< Rows run top-down and pixel centres lie at whole numbers.
};

enum ClearFlags : uint8_t {
    cfColor = 0x01, ///< To opaque black.
    cfDepth = 0x02,
    cfStencil = 0x04,
    cfDeferred = 0x10, ///< The colour of the next target; depth and stencil of every framebuffer before its next use.
};

inline constexpr int kUnitCount = 8;

/// The render device: makes resources and states, binds them, draws, reads back and presents.
/// Failures are thrown as Nemo::NemoException. All but the operations on CPU textures need a ScopedContext.
class IRender {
public:
    virtual ~IRender() = default;

    /// Creates the context and writes the effective settings back. False, with a logged reason, without usable GL.
    virtual bool Initialize(RenderSettings& settings) = 0;
    /// Destroys everything the device made, whoever still holds it.
    virtual void Shutdown() = 0;
    virtual void ReleaseExtraMemory() = 0;
    virtual Nemo::RenderInfo GetRenderInfo() const = 0;
    virtual const RenderSettings& GetSettings() const = 0;
    virtual RenderModel GetRenderModel() const = 0;

    /// Makes the context current on this thread, waiting while another thread has it. Calls nest.
    virtual void SetCurrentContext() = 0;
    virtual void ReleaseCurrentContext() = 0;

    virtual TexturePtr CreateResourceGPU(const TextureSettings& settings) = 0;
    virtual BufferPtr CreateResourceGPU(const BufferSettings& settings) = 0;
    /// Compiler and linker errors go to standard error; the shader is returned all the same.
    virtual ShaderPtr CreateResourceGPU(const ShaderSettings& settings) = 0;
    virtual StatePtr CreateState(const BlendSettings& settings) = 0;
    virtual StatePtr CreateState(const DepthSettings& settings) = 0;
    virtual StatePtr CreateState(const RasterSettings& settings) = 0;
    virtual StatePtr CreateState(const StencilSettings& settings) = 0;
    virtual StatePtr CreateState(const TextureStateSettings& settings) = 0;
    virtual std::shared_ptr<IResTextureCPU> CreateResourceCPU(const TextureSettings& settings) = 0;
    /// A CPU texture shaped like the GPU texture `like`.
    virtual std::shared_ptr<IResTextureCPU> CreateResourceCPU(const IResource& like) = 0;
    /// Frees the resource now, for all its owners. Letting go of it is otherwise enough.
    virtual void DestroyResource(IResource& resource) = 0;
    /// The live GPU resources in order of creation; null past the end.
    virtual std::shared_ptr<IResourceGPU> GetGPUResource(size_t index) const = 0;

    // GPU buffers and CPU textures only.
    virtual Nemo::LockedBuffer LockResourceBuffer(IResource& resource) = 0;
    virtual void UnlockResourceBuffer(IResource& resource) = 0;
    /// Replaces the whole content of a buffer or texture.
    virtual void UpdateResourceBuffer(const void* data, IResource& resource) = 0;
    /// Uploads a CPU texture or reads a GPU texture back.
    virtual void TransferResource(IResource& from, IResource& to) = 0;

    // Selection undoes these for you.
    virtual void SelectResource(const std::shared_ptr<IResourceGPU>& resource, int unit) = 0;
    /// Null targets the display.
    virtual void TargetResource(const std::shared_ptr<IResourceGPU>& texture, int unit) = 0;
    virtual void DeSelectResource(const std::shared_ptr<IResourceGPU>& resource, int unit) = 0;
    /// Deselects whatever is still selected or targeted.
    virtual void DeSelectAll() = 0;

    /// Stays in force until another of its kind is selected. A sampling state holds for whichever texture is on
    /// `unit` at the time of a draw.
    virtual void SelectState(const StatePtr& state, int unit) = 0;

    /// Draws the triangles of the selected index buffer.
    virtual void DrawPrimitives() = 0;
    /// Draws the device's own quad over the whole target, replacing the shader's "ModelViewProjection".
    virtual void DrawFullscreen() = 0;
    /// Takes ClearFlags. Does nothing to the display or to a target that cannot be cleared.
    virtual void Clear(unsigned flags) = 0;
    virtual void Flush() = 0;

    /// Draws the texture over the drawable and presents it.
    virtual void DisplayBuffer(const TexturePtr& texture) = 0;
    /// Does nothing: the display keeps the size it had at Initialize.
    virtual void Resize() = 0;
};

/// Holds a device's context on the calling thread for the length of a scope.
class ScopedContext {
public:
    explicit ScopedContext(IRender& render)
        : _render(render)
    {
        _render.SetCurrentContext();
    }
    ~ScopedContext() { _render.ReleaseCurrentContext(); }

    ScopedContext(const ScopedContext&) = delete;
    ScopedContext& operator=(const ScopedContext&) = delete;

private:
    IRender& _render;
};

} // namespace NemoRender
