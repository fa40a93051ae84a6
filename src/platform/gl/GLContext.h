#pragma once

#include <memory>

class GLDrawable;

/// An OpenGL ES 2 context that needs no window system, with a framebuffer that stands for the display.
/// It can be current on only one thread at a time: release it before another thread takes it.
struct GLContext;

struct GLContextDeleter {
    void operator()(GLContext* context) const;
};

using GLContextPtr = std::unique_ptr<GLContext, GLContextDeleter>;

struct GLDisplaySize {
    int width;
    int height;
};

/// Makes a context on a GPU if there is one, else on the software renderer, and leaves it current. Its display
/// framebuffer has the size of `drawable`, or `size` without one. Null, with the reason logged, without usable GL.
GLContextPtr PI_CreateContext(std::shared_ptr<GLDrawable> drawable, GLDisplaySize size);
/// Frees the context with every GL object in it. Letting go of the pointer does the same.
void PI_DestroyContext(GLContextPtr context);

void PI_MakeCurrentContext(GLContext& context);
/// Leaves the calling thread without a current context.
void PI_ReleaseCurrentContext();

/// Makes the context current and binds its display framebuffer, whose size it answers.
GLDisplaySize PI_SetDefaultRenderTarget(GLContext& context);
/// Hands the drawable a copy of the display framebuffer, which stays bound. False without a drawable.
bool PI_Present(GLContext& context);

/// An extension's function, or null.
void* PI_GetGLFunction(const char* name);
