#pragma once

#include "nemo/core/Matrix.h"
#include "nemo/device/EGL2FrameBuffer.h"
#include "nemo/device/GLObject.h"
#include "nemo/device/IRender.h"
#include "nemo/device/ResourceList.h"
#include "platform/gl/GLContext.h"

#include <list>
#include <optional>

namespace NemoRender {

/// The render device on OpenGL ES 2. RenderEGL2.cpp has its life and its resources, RenderEGL2Drawing.cpp the rest.
class RenderEGL2 final : public IRender {
public:
    RenderEGL2();
    ~RenderEGL2() override;

    bool Initialize(RenderSettings& settings) override;
    void Shutdown() override;
    void ReleaseExtraMemory() override;
    Nemo::RenderInfo GetRenderInfo() const override { return {}; }
    const RenderSettings& GetSettings() const override { return _settings; }
    RenderModel GetRenderModel() const override { return rmOpenGL; }

    void SetCurrentContext() override;
    void ReleaseCurrentContext() override;

    TexturePtr CreateResourceGPU(const TextureSettings& settings) override;
    BufferPtr CreateResourceGPU(const BufferSettings& settings) override;
    ShaderPtr CreateResourceGPU(const ShaderSettings& settings) override;
    StatePtr CreateState(const BlendSettings& settings) override;
    StatePtr CreateState(const DepthSettings& settings) override;
    StatePtr CreateState(const RasterSettings& settings) override;
    StatePtr CreateState(const StencilSettings& settings) override;
    StatePtr CreateState(const TextureStateSettings& settings) override;
    std::shared_ptr<IResTextureCPU> CreateResourceCPU(const TextureSettings& settings) override;
    std::shared_ptr<IResTextureCPU> CreateResourceCPU(const IResource& like) override;
    void DestroyResource(IResource& resource) override;
    std::shared_ptr<IResourceGPU> GetGPUResource(size_t index) const override;

    Nemo::LockedBuffer LockResourceBuffer(IResource& resource) override;
    void UnlockResourceBuffer(IResource& resource) override;
    void UpdateResourceBuffer(const void* data, IResource& resource) override;
    void TransferResource(IResource& from, IResource& to) override;

    void SelectResource(const std::shared_ptr<IResourceGPU>& resource, int unit) override;
    void TargetResource(const std::shared_ptr<IResourceGPU>& texture, int unit) override;
    void DeSelectResource(const std::shared_ptr<IResourceGPU>& resource, int unit) override;
    void DeSelectAll() override;
    void SelectState(const StatePtr& state, int unit) override;

    void DrawPrimitives() override;
    void DrawFullscreen() override;
    void Clear(unsigned flags) override;
    void Flush() override;
    void DisplayBuffer(const TexturePtr& texture) override;
    void Resize() override {}

private:
    struct Selected {
        std::shared_ptr<IResourceGPU> resource;
        int unit;
    };

    /// The quad of DrawFullscreen and what copies a texture to the display.
    struct BuiltIns {
        BufferPtr quadPositions;
        BufferPtr quadIndices;
        BufferPtr quadTexCoords;
        StatePtr blitTextureState;
        ShaderPtr blitShader;
        Nemo::Matrix projection;
    };

    /// What is bound now, and the states last selected.
    struct Current {
        std::vector<Selected> selected; ///< Targets too, in order of selection.
        BufferPtr indexBuffer;
        ShaderPtr shader;
        TexturePtr target;                      ///< Null while the display is the target.
        EGL2FrameBuffer* frameBuffer = nullptr; ///< The target's.
        bool pendingColorClear = false;
        StatePtr raster, depth, stencil, blend;
        std::array<StatePtr, kUnitCount> sampling;
    };

    void CreateBuiltIns();
    /// The framebuffer for targets of that size, made if there is none yet.
    EGL2FrameBuffer& CreateFBO(const Nemo::ImageSettings& target);
    void TargetDisplay();
    void BindCurrentTarget();
    void DeSelectEverywhere(const IResource& resource);
    bool TestsDepthOrStencil() const;
    void PrepareDraw();

    std::recursive_mutex _contextMutex; ///< Held by the thread on which the context is current; guards all below.
    int _contextDepth = 0;
    GLContextPtr _context;
    RenderSettings _settings;
    bool _useAnisotropy = false;

    ResourceList _resources; ///< Has a lock of its own, for CPU textures are made without the context.
    std::shared_ptr<GLTrash> _trash;
    std::list<EGL2FrameBuffer> _frameBuffers; ///< One for each size of target, the last used first.
    std::optional<EGL2FrameBuffer> _readbackFrameBuffer;
    BuiltIns _builtIns;
    Current _current;
};

std::shared_ptr<IRender> RenderEGL2Creator();

} // namespace NemoRender
