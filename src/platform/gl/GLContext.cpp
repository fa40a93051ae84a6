#include "platform/gl/GLContext.h"

#include "base/Log.h"
#include "platform/gl/GLDrawable.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

struct GLContext {
    EGLContext handle;
    std::shared_ptr<GLDrawable> drawable;
    GLDisplaySize size;
    GLuint framebuffer = 0;
    GLuint colorRenderbuffer = 0;
};

namespace {

EGLDisplay OpenDisplay()
{
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(display, nullptr, nullptr))
        return display;

    // Not every driver has the surfaceless platform.
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

/// Shared by all contexts, and therefore never terminated.
EGLDisplay Display()
{
    static const EGLDisplay display = OpenDisplay();
    return display;
}

EGLContext CreateHandle()
{
    constexpr EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    constexpr EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(Display(), configAttributes, &config, 1, &count)
        || count == 0)
        return EGL_NO_CONTEXT;
    return eglCreateContext(Display(), config, EGL_NO_CONTEXT, contextAttributes);
}

bool MakeCurrent(EGLContext handle)
{
    if (eglGetCurrentContext() == handle || eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, handle))
        return true;
    PI_LOG(AREA_NEMO, LOG_ERROR, "Failed to set ES context current (EGL error %x)", unsigned(eglGetError()));
    return false;
}

bool CreateDisplayFramebuffer(GLContext& context)
{
    glGenFramebuffers(1, &context.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer);
    glGenRenderbuffers(1, &context.colorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, context.colorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, context.size.width, context.size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, context.colorRenderbuffer);

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        PI_LOG(AREA_NEMO, LOG_ERROR, "Failed to make complete framebuffer object %x", status);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

void FlipRows(GLFrame& frame)
{
    const ptrdiff_t pitch = 4 * ptrdiff_t(frame.width);
    const auto row = [&](int index) { return frame.pixels.begin() + index * pitch; };
    for (int top = 0, bottom = frame.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top), row(top + 1), row(bottom));
}

} // namespace

void GLContextDeleter::operator()(GLContext* context) const
{
    const std::unique_ptr<GLContext> owner(context);
    if (MakeCurrent(context->handle)) {
        glDeleteFramebuffers(1, &context->framebuffer);
        glDeleteRenderbuffers(1, &context->colorRenderbuffer);
        PI_ReleaseCurrentContext();
    }
    eglDestroyContext(Display(), context->handle);
}

GLContextPtr PI_CreateContext(std::shared_ptr<GLDrawable> drawable, GLDisplaySize size)
{
    const EGLContext handle = CreateHandle();
    if (handle == EGL_NO_CONTEXT) {
        PI_LOG(AREA_NEMO, LOG_ERROR,
               "Failed to create ES context: there is no usable OpenGL ES 2 driver (EGL error %x)",
               unsigned(eglGetError()));
        return nullptr;
    }

    // A view that is not laid out yet has no pixels, and GL has no empty framebuffers.
    if (drawable)
        size = {std::max(drawable->GetWidth(), 1), std::max(drawable->GetHeight(), 1)};

    GLContextPtr context(std::make_unique<GLContext>(GLContext{handle, std::move(drawable), size}).release());
    if (!MakeCurrent(handle) || !CreateDisplayFramebuffer(*context))
        return nullptr;
    return context;
}

void PI_DestroyContext(GLContextPtr context)
{
    context.reset();
}

void PI_MakeCurrentContext(GLContext& context)
{
    MakeCurrent(context.handle);
}

void PI_ReleaseCurrentContext()
{
    eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // EGL would otherwise keep a record for every thread that ever rendered.
    eglReleaseThread();
}

GLDisplaySize PI_SetDefaultRenderTarget(GLContext& context)
{
    MakeCurrent(context.handle);
    glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer);
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE)
        PI_LOG(AREA_NEMO, LOG_ERROR, "Failed to set default render target %x", status);
    return context.size;
}

bool PI_Present(GLContext& context)
{
    if (!context.drawable)
        return false;

    const auto [width, height] = PI_SetDefaultRenderTarget(context);
    GLFrame frame{width, height, std::vector<uint8_t>(4 * size_t(width) * size_t(height))};
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    FlipRows(frame);
    context.drawable->Present(std::move(frame));
    return true;
}

void* PI_GetGLFunction(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
