#include "nemo/device/EGL2State.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <span>

namespace NemoRender {
namespace {

// Each table is in the order of its enumeration.
constexpr GLenum kBlendOperations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT};
constexpr GLenum kBlendFactors[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_CONSTANT_COLOR,
    GL_ONE_MINUS_CONSTANT_COLOR,
    GL_CONSTANT_ALPHA,
    GL_ONE_MINUS_CONSTANT_ALPHA,
    GL_SRC_ALPHA_SATURATE,
};
constexpr GLenum kDepthCompares[] = {GL_NEVER,   GL_LESS,   GL_EQUAL,    GL_LEQUAL,
                                     GL_GREATER, GL_GEQUAL, GL_NOTEQUAL, GL_ALWAYS};
constexpr GLenum kStencilFunctions[] = {GL_ALWAYS, GL_NEVER,  GL_LESS,    GL_LEQUAL,
                                        GL_EQUAL,  GL_GEQUAL, GL_GREATER, GL_NOTEQUAL};
constexpr GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                         GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
constexpr GLenum kTextureFilters[] = {
    GL_NEAREST,
    GL_LINEAR,
    GL_NEAREST_MIPMAP_NEAREST,
    GL_LINEAR_MIPMAP_NEAREST,
    GL_NEAREST_MIPMAP_LINEAR,
    GL_LINEAR_MIPMAP_LINEAR,
};

GLenum LookUp(int32_t code, std::span<const GLenum> table, GLenum otherwise)
{
    return size_t(code) < table.size() ? table[size_t(code)] : otherwise;
}

GLenum ToGL(BlendOperation operation)
{
    return LookUp(operation, kBlendOperations, GL_FUNC_ADD);
}
GLenum ToGL(BlendFactor factor)
{
    return LookUp(factor, kBlendFactors, GL_ZERO);
}
GLenum ToGL(DepthCompare compare)
{
    return LookUp(compare, kDepthCompares, GL_LESS);
}
GLenum ToGL(StencilFunction function)
{
    return LookUp(function, kStencilFunctions, GL_LESS);
}
GLenum ToGL(StencilOperation operation)
{
    return LookUp(operation, kStencilOperations, GL_ZERO);
}
GLenum ToGL(TextureFilter filter)
{
    return LookUp(filter, kTextureFilters, GL_NEAREST);
}

GLenum ToGL(TextureWrap wrap)
{
    return wrap == twRepeat ? GL_REPEAT : wrap == twMirroredRepeat ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

void SetEnabled(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

/// Whether a group of fields has to be sent.
template <class Settings, class... Fields>
bool Changed(const Settings* previous, const Settings& next, Fields Settings::*... fields)
{
    return !previous || ((previous->*fields != next.*fields) || ...);
}

} // namespace

template <>
void EGL2StateBlend::Apply(const BlendSettings* previous, int) const
{
    const BlendSettings& next = _settings;
    if (Changed(previous, next, &BlendSettings::enabled))
        SetEnabled(GL_BLEND, next.enabled);
    if (!previous || previous->color.op != next.color.op || previous->alpha.op != next.alpha.op)
        glBlendEquationSeparate(ToGL(next.color.op), ToGL(next.alpha.op));
    if (Changed(previous, next, &BlendSettings::color, &BlendSettings::alpha))
        glBlendFuncSeparate(ToGL(next.color.src), ToGL(next.color.dst), ToGL(next.alpha.src), ToGL(next.alpha.dst));
    if (Changed(previous, next, &BlendSettings::constantColor)) {
        const auto [red, blue, green, alpha] = next.constantColor;
        glBlendColor(float(red), float(green), float(blue), float(alpha));
    }
}

template <>
void EGL2StateDepth::Apply(const DepthSettings* previous, int) const
{
    const DepthSettings& next = _settings;
    if (Changed(previous, next, &DepthSettings::testEnabled))
        SetEnabled(GL_DEPTH_TEST, next.testEnabled);
    if (Changed(previous, next, &DepthSettings::writeEnabled))
        glDepthMask(next.writeEnabled);
    if (Changed(previous, next, &DepthSettings::polygonOffset))
        glPolygonOffset(float(next.polygonOffset), float(next.polygonOffset));
    if (Changed(previous, next, &DepthSettings::compare))
        glDepthFunc(ToGL(next.compare));
}

template <>
void EGL2StateRaster::Apply(const RasterSettings* previous, int) const
{
    const RasterSettings& next = _settings;
    if (Changed(previous, next, &RasterSettings::cullMode)) {
        SetEnabled(GL_CULL_FACE, next.cullMode != cmNone);
        if (next.cullMode != cmNone)
            glCullFace(next.cullMode == cmBack ? GL_BACK : GL_FRONT);
    }
    if (Changed(previous, next, &RasterSettings::frontFace))
        glFrontFace(next.frontFace == ffCounterClockwise ? GL_CCW : GL_CW);
}

template <>
void EGL2StateStencil::Apply(const StencilSettings* previous, int) const
{
    const StencilSettings& next = _settings;
    if (Changed(previous, next, &StencilSettings::enabled))
        SetEnabled(GL_STENCIL_TEST, next.enabled);
    if (Changed(previous, next, &StencilSettings::writeMask))
        glStencilMask(next.writeMask);
    if (Changed(previous, next, &StencilSettings::function, &StencilSettings::reference, &StencilSettings::readMask))
        glStencilFunc(ToGL(next.function), next.reference, next.readMask);
    if (Changed(previous, next, &StencilSettings::failOp, &StencilSettings::depthFailOp, &StencilSettings::passOp))
        glStencilOp(ToGL(next.failOp), ToGL(next.depthFailOp), ToGL(next.passOp));
}

template <>
void EGL2StateTexture::Apply(const TextureStateSettings* previous, int unit) const
{
    const TextureStateSettings& next = _settings;
    const auto send = [&](GLenum parameter, auto field) {
        if (Changed(previous, next, field))
            glTexParameteri(GL_TEXTURE_2D, parameter, GLint(ToGL(next.*field)));
    };

    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    send(GL_TEXTURE_MIN_FILTER, &TextureStateSettings::minFilter);
    send(GL_TEXTURE_MAG_FILTER, &TextureStateSettings::magFilter);
    send(GL_TEXTURE_WRAP_S, &TextureStateSettings::wrapS);
    send(GL_TEXTURE_WRAP_T, &TextureStateSettings::wrapT);

    // A new texture has 1, so a driver without the extension, where every state has 1, never sees the parameter.
    const int32_t anisotropy = std::max(next.maxAnisotropy, 1);
    if (anisotropy != (previous ? std::max(previous->maxAnisotropy, 1) : 1))
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

} // namespace NemoRender
