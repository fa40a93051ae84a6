#pragma once

#include "nemo/device/GLObject.h"
#include "nemo/device/IResource.h"

namespace NemoRender {

/// A GL texture. Colour is kept as B, G, R, A, whatever the order of its bytes in memory; the packed formats keep
/// their bytes as they come.
class EGL2ResTextureGPU final : public IResTextureGPU {
public:
    EGL2ResTextureGPU(std::shared_ptr<GLTrash> trash, const TextureSettings& settings);

    void Destroy() override;
    /// Reads back through the framebuffer that is bound.
    void TransferTo(IResource& target) override;

    void Select(int unit) override;
    /// Attaches the texture to the framebuffer that is bound.
    void Target(int unit) override;
    void DeSelect(int unit) override;

    unsigned* GetDeviceInterface() override { return _texture.GetNameAddress(); }
    unsigned GetTextureId() const override { return _texture.GetName(); }
    void SetTextureData(const void* pixels) override;

    /// Makes the texture, which is selected on `unit`, sample as `sampling` says. GL keeps that with the texture.
    void ApplySampling(const StatePtr& sampling, int unit);

private:
    GLObject _texture;
    StatePtr _sampling;
    int _selectCount = 0;
    int _targetCount = 0;
};

/// Throws ecFramebufferIncomplete unless the bound framebuffer can be used.
void RequireCompleteFramebuffer();

} // namespace NemoRender
