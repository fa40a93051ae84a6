#include "nemo/device/EGL2ResTextureGPU.h"

#include "nemo/device/ResourceChecks.h"

#include <GLES2/gl2ext.h>

using namespace Nemo;

namespace NemoRender {
namespace {

void Attach(GLuint texture, int unit)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + GLenum(unit), GL_TEXTURE_2D, texture, 0);
}

void BindOnUnit(GLuint texture, int unit)
{
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

/// How GL keeps a texel of the format. Colour is kept as B, G, R, A, the order in which the software renderer draws
/// and samples fastest; the packed formats keep their bytes as they come.
GLenum StorageFormat(PixelFormat format)
{
    switch (format) {
    case pfA8:
        return GL_ALPHA;
    case pfBGRA32:
    case pfRGBA32:
        return GL_BGRA_EXT;
    default:
        return GL_RGBA;
    }
}

/// The order of a pixel's bytes in memory. pfRGBA32 is B, G, R, A in memory, and pfBGRA32 R, G, B, A.
GLenum MemoryFormat(PixelFormat format)
{
    switch (format) {
    case pfA8:
        return GL_ALPHA;
    case pfRGBA32:
        return GL_BGRA_EXT;
    default:
        return GL_RGBA;
    }
}

} // namespace

void RequireCompleteFramebuffer()
{
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE)
        throw NemoException(ecFramebufferIncomplete, status);
}

EGL2ResTextureGPU::EGL2ResTextureGPU(std::shared_ptr<GLTrash> trash, const TextureSettings& settings)
    : IResTextureGPU(settings)
    , _texture(GLObjectKind::Texture, std::move(trash))
{
    const ScopedBinding binding(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const PixelFormat format = settings.image.pixelFormat;
    const bool keptAsGiven = StorageFormat(format) == MemoryFormat(format);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(StorageFormat(format)), GLsizei(settings.image.GetTexelWidth()),
                 GLsizei(settings.image.height), 0, StorageFormat(format), GL_UNSIGNED_BYTE,
                 keptAsGiven ? settings.pixels : nullptr);
    if (settings.pixels && !keptAsGiven)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(settings.image.GetTexelWidth()), GLsizei(settings.image.height),
                        MemoryFormat(format), GL_UNSIGNED_BYTE, settings.pixels);
    SetState(settings.pixels ? rsReady : settings.state);
}

void EGL2ResTextureGPU::Destroy()
{
    // Deleting the texture also unbinds it.
    _texture.Discard();
    SetState(rsDestroyed);
}

void EGL2ResTextureGPU::Select(int unit)
{
    RequireState(*this, {rsCreated, rsReady, rsSelected});
    SetState(rsSelected);
    ++_selectCount;
    BindOnUnit(_texture.GetName(), unit);
}

void EGL2ResTextureGPU::Target(int unit)
{
    RequireState(*this, {rsCreated, rsReady, rsTarget});
    SetState(rsTarget);
    ++_targetCount;
    Attach(_texture.GetName(), unit);
}

void EGL2ResTextureGPU::DeSelect(int unit)
{
    if (GetState() == rsTarget) {
        Attach(0, unit);
        if (--_targetCount == 0)
            SetState(rsReady);
    } else if (GetState() == rsSelected) {
        BindOnUnit(0, unit);
        if (--_selectCount == 0)
            SetState(rsReady);
    }
}

void EGL2ResTextureGPU::ApplySampling(const StatePtr& sampling, int unit)
{
    // Without a state selected, the texture samples as it last did.
    if (!sampling || sampling == _sampling)
        return;
    sampling->Select(_sampling.get(), unit);
    _sampling = sampling;
}

void EGL2ResTextureGPU::SetTextureData(const void* pixels)
{
    RequireState(*this, {rsCreated, rsReady});
    const ImageSettings& image = GetImageSettings();
    const ScopedBinding binding(GL_TEXTURE_2D, _texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(image.GetTexelWidth()), GLsizei(image.height),
                    MemoryFormat(image.pixelFormat), GL_UNSIGNED_BYTE, pixels);
    SetState(rsReady);
}

void EGL2ResTextureGPU::TransferTo(IResource& target)
{
    auto& memory = RequireKind<IResTextureCPU>(target);
    const ImageSettings& image = memory.GetImageSettings();
    if (image.pixelFormat == pfA8) // GL writes four bytes for each texel.
        throw NemoException(ecInvalidParameter);

    Target(0);
    try {
        RequireCompleteFramebuffer();
        glReadPixels(0, 0, GLsizei(image.GetTexelWidth()), GLsizei(image.height), MemoryFormat(image.pixelFormat),
                     GL_UNSIGNED_BYTE, memory.Lock().pixels);
    } catch (...) {
        DeSelect(0);
        throw;
    }
    DeSelect(0);
    memory.Unlock();
    memory.SetContentID(GetContentID());
}

} // namespace NemoRender
