#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace NemoRender {

/// An offscreen framebuffer for targets of one size, with their depth and stencil buffer.
/// Made, used and destroyed with the context current.
class EGL2FrameBuffer {
public:
    /// Leaves the framebuffer bound.
    EGL2FrameBuffer(uint32_t width, uint32_t height, bool depthStencil);
    ~EGL2FrameBuffer();

    EGL2FrameBuffer(const EGL2FrameBuffer&) = delete;
    EGL2FrameBuffer& operator=(const EGL2FrameBuffer&) = delete;

    bool HasSize(uint32_t width, uint32_t height) const { return _width == width && _height == height; }
    /// Binds it, with a viewport of its size.
    void Bind() const;

    // Most frames never test depth or stencil, so those buffers are cleared only when a draw needs them.
    void DeferClear(GLbitfield mask) { _deferredClear |= mask; }
    /// The framebuffer is bound.
    void ClearDeferred();

private:
    const uint32_t _width;
    const uint32_t _height;
    GLuint _framebuffer = 0;
    GLuint _depthStencilBuffer = 0;
    GLbitfield _deferredClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
};

} // namespace NemoRender
