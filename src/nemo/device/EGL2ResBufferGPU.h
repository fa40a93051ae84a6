#pragma once

#include "nemo/device/GLObject.h"
#include "nemo/device/IResource.h"

#include <optional>

namespace NemoRender {

/// A GL buffer that serves as the index list or as one vertex attribute.
class EGL2ResBufferGPU final : public IResBufferGPU {
public:
    EGL2ResBufferGPU(std::shared_ptr<GLTrash> trash, const BufferSettings& settings);

    const BufferSettings& GetSettings() const override { return _settings; }
    void Destroy() override;

    void Select(int unit) override;
    void DeSelect(int unit) override;

    Nemo::LockedBuffer Lock() override;
    void Unlock() override;
    void UpdateBuffer(const void* data, size_t size, size_t offset) override;

private:
    GLenum GetGLTarget() const;
    size_t GetByteCount() const;
    std::optional<GLuint> GetAttribute(int unit) const;

    BufferSettings _settings;
    GLObject _buffer;
    int _selectCount = 0;
};

} // namespace NemoRender
