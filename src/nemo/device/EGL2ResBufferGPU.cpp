#include "nemo/device/EGL2ResBufferGPU.h"

#include "nemo/device/ResourceChecks.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2ext.h>

using namespace Nemo;

namespace NemoRender {
namespace {

GLenum GLTypeOf(ElementFormat format)
{
    switch (format) {
    case efInt32:
        return GL_INT;
    case efUInt8:
        return GL_UNSIGNED_BYTE;
    case efUInt16:
        return GL_UNSIGNED_SHORT;
    default:
        return GL_FLOAT;
    }
}

GLenum GLUsageOf(ResourceUsage usage)
{
    return usage == ruDynamic ? GL_DYNAMIC_DRAW : usage == ruStream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
}

template <class Function>
Function RequireExtension(const char* name)
{
    const auto function = reinterpret_cast<Function>(PI_GetGLFunction(name));
    if (!function)
        throw NemoException(ecNotSupported);
    return function;
}

} // namespace

EGL2ResBufferGPU::EGL2ResBufferGPU(std::shared_ptr<GLTrash> trash, const BufferSettings& settings)
    : _settings(settings)
    , _buffer(GLObjectKind::Buffer, std::move(trash))
{
    _settings.data = nullptr;
    if (_settings.stride == 0)
        _settings.stride = ElementSize(_settings.format);

    const ScopedBinding binding(GetGLTarget(), _buffer);
    glBufferData(GetGLTarget(), GLsizeiptr(GetByteCount()), settings.data, GLUsageOf(settings.usage));
    SetState(rsReady);
}

GLenum EGL2ResBufferGPU::GetGLTarget() const
{
    return _settings.kind == bkIndices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
}

size_t EGL2ResBufferGPU::GetByteCount() const
{
    return size_t(ElementSize(_settings.format)) * _settings.count;
}

// The locations are those that EGL2ResShaderGPU binds.
std::optional<GLuint> EGL2ResBufferGPU::GetAttribute(int unit) const
{
    switch (_settings.kind) {
    case bkPositions:
        return 0;
    case bkNormals:
        return 1;
    case bkColors:
        return 2;
    case bkTexCoords:
        return 3 + unit;
    default:
        return std::nullopt;
    }
}

void EGL2ResBufferGPU::Destroy()
{
    _buffer.Discard();
    SetState(rsDestroyed);
}

void EGL2ResBufferGPU::Select(int unit)
{
    RequireState(*this, {rsReady, rsSelected});
    SetState(rsSelected);
    ++_selectCount;

    if (_settings.kind == bkIndices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer.GetName());
    } else if (const auto attribute = GetAttribute(unit)) {
        const ScopedBinding binding(GL_ARRAY_BUFFER, _buffer);
        glEnableVertexAttribArray(*attribute);
        glVertexAttribPointer(*attribute, GLint(ComponentCount(_settings.format)), GLTypeOf(_settings.format), GL_FALSE,
                              0, nullptr);
    }
}

void EGL2ResBufferGPU::DeSelect(int unit)
{
    RequireState(*this, {rsSelected});
    if (_settings.kind == bkIndices)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    else if (const auto attribute = GetAttribute(unit))
        glDisableVertexAttribArray(*attribute);

    if (--_selectCount == 0)
        SetState(rsReady);
}

LockedBuffer EGL2ResBufferGPU::Lock()
{
    RequireState(*this, {rsCreated, rsReady});
    const ScopedBinding binding(GetGLTarget(), _buffer);
    void* memory = RequireExtension<PFNGLMAPBUFFEROESPROC>("glMapBufferOES")(GetGLTarget(), GL_WRITE_ONLY_OES);
    SetState(rsLocked);
    return {ElementSize(_settings.format), static_cast<uint8_t*>(memory)};
}

void EGL2ResBufferGPU::Unlock()
{
    if (GetState() != rsLocked)
        return;
    const ScopedBinding binding(GetGLTarget(), _buffer);
    RequireExtension<PFNGLUNMAPBUFFEROESPROC>("glUnmapBufferOES")(GetGLTarget());
    SetState(rsReady);
}

void EGL2ResBufferGPU::UpdateBuffer(const void* data, size_t size, size_t offset)
{
    RequireState(*this, {rsCreated, rsReady});
    const size_t count = RequireRoom(size, offset, GetByteCount());
    const ScopedBinding binding(GetGLTarget(), _buffer);
    glBufferSubData(GetGLTarget(), GLintptr(offset), GLsizeiptr(count), data);
}

} // namespace NemoRender
