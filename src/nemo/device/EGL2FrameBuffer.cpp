#include "nemo/device/EGL2FrameBuffer.h"

#include <GLES2/gl2ext.h>

#include <utility>

namespace NemoRender {

EGL2FrameBuffer::EGL2FrameBuffer(uint32_t width, uint32_t height)
    : _width(width)
    , _height(height)
{
    glGenFramebuffers(1, &_framebuffer);
}

EGL2FrameBuffer::~EGL2FrameBuffer()
{
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_depthStencilBuffer);
}

void EGL2FrameBuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, GLsizei(_width), GLsizei(_height));
}

void EGL2FrameBuffer::AttachDepthStencil(GLuint buffer)
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    _depthStencilAttached = buffer != 0;
}

void EGL2FrameBuffer::PrepareDepthStencil()
{
    if (_depthStencilBuffer == 0) {
        glGenRenderbuffers(1, &_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, GLsizei(_width), GLsizei(_height));
    }
    if (!_depthStencilAttached)
        AttachDepthStencil(_depthStencilBuffer);
    if (_deferredClear == 0)
        return;

    // A clear obeys the write mask.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_TRUE);
    glClear(std::exchange(_deferredClear, 0));
    glDepthMask(depthWrites);
}

void EGL2FrameBuffer::LeaveOutDepthStencil()
{
    if (_depthStencilAttached)
        AttachDepthStencil(0);
}

} // namespace NemoRender
