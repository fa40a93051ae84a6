#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace NemoRender {

/// An offscreen framebuffer for targets of one size. Most scenes never test depth or stencil, so that buffer is
/// made and cleared only when a draw needs it, and attached only for the draws that test it: the software renderer
/// draws a plain copy on a fast path only into a framebuffer without one. Made, used and destroyed with the context
/// current.
class EGL2FrameBuffer {
public:
    EGL2FrameBuffer(uint32_t width, uint32_t height);
    ~EGL2FrameBuffer();

    EGL2FrameBuffer(const EGL2FrameBuffer&) = delete;
    EGL2FrameBuffer& operator=(const EGL2FrameBuffer&) = delete;

    bool HasSize(uint32_t width, uint32_t height) const { return _width == width && _height == height; }
    /// Binds it, with a viewport of its size.
    void Bind() const;

    void DeferClear(GLbitfield mask) { _deferredClear |= mask; }
    /// Makes the depth and stencil buffer if there is none, attaches it and does the deferred clear. The framebuffer
    /// is bound.
    void PrepareDepthStencil();
    /// Detaches the depth and stencil buffer for a draw that tests neither, keeping what it holds. The framebuffer is
    /// bound.
    void LeaveOutDepthStencil();

private:
    void AttachDepthStencil(GLuint buffer);

    const uint32_t _width;
    const uint32_t _height;
    GLuint _framebuffer = 0;
    GLuint _depthStencilBuffer = 0;
    bool _depthStencilAttached = false;
    GLbitfield _deferredClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
};

} // namespace NemoRender
