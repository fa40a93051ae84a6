#include "nemo/device/RenderEGL2.h"

#include "base/Assert.h"
#include "nemo/core/NemoException.h"
#include "nemo/core/Value.h"
#include "nemo/device/EGL2ResTextureGPU.h"
#include "nemo/device/EGL2State.h"
#include "nemo/device/Selection.h"

#include <algorithm>
#include <utility>

using namespace Nemo;

namespace NemoRender {
namespace {

/// Room for the render, output and supersampled sizes, so that no frame has to make a framebuffer again.
constexpr size_t kMaxFrameBuffers = 6;

void ReplaceState(StatePtr& current, const StatePtr& next)
{
    next->Select(current.get(), 0);
    current = next;
}

GLbitfield DepthStencilMask(unsigned flags)
{
    return (flags & cfDepth ? GL_DEPTH_BUFFER_BIT : 0u) | (flags & cfStencil ? GL_STENCIL_BUFFER_BIT : 0u);
}

} // namespace

void RenderEGL2::SelectResource(const std::shared_ptr<IResourceGPU>& resource, int unit)
{
    KIV_ASSERT(resource && unit >= 0 && unit < kUnitCount);
    resource->Select(unit);
    _current.selected.push_back({resource, unit});

    if (auto buffer = std::dynamic_pointer_cast<IResBufferGPU>(resource);
        buffer && buffer->GetSettings().kind == bkIndices)
        _current.indexBuffer = std::move(buffer);
    else if (auto shader = std::dynamic_pointer_cast<IResShaderGPU>(resource))
        _current.shader = std::move(shader);
}

EGL2FrameBuffer& RenderEGL2::CreateFBO(const ImageSettings& target)
{
    const uint32_t width = target.GetTexelWidth();
    const uint32_t height = target.height;
    const auto found =
        std::ranges::find_if(_frameBuffers, [&](const auto& candidate) { return candidate.HasSize(width, height); });
    if (found != _frameBuffers.end())
        _frameBuffers.splice(_frameBuffers.begin(), _frameBuffers, found);
    else
        _frameBuffers.emplace_front(width, height);

    if (_frameBuffers.size() > kMaxFrameBuffers)
        _frameBuffers.pop_back();
    return _frameBuffers.front();
}

void RenderEGL2::TargetDisplay()
{
    _current.target.reset();
    _current.frameBuffer = nullptr;
    BindCurrentTarget();
}

void RenderEGL2::BindCurrentTarget()
{
    if (_current.frameBuffer)
        return _current.frameBuffer->Bind();
    const auto [width, height] = PI_SetDefaultRenderTarget(*_context);
    glViewport(0, 0, width, height);
}

void RenderEGL2::TargetResource(const std::shared_ptr<IResourceGPU>& resource, int unit)
{
    if (!resource)
        return TargetDisplay();
    auto texture = std::dynamic_pointer_cast<IResTextureGPU>(resource);
    if (!texture)
        throw NemoException(ecNotSupported);

    _current.frameBuffer = &CreateFBO(texture->GetImageSettings());
    BindCurrentTarget();
    try {
        texture->Target(unit);
        _current.selected.push_back({texture, unit});
        RequireCompleteFramebuffer();
    } catch (...) {
        if (texture->GetState() == rsTarget)
            DeSelectResource(texture, unit);
        TargetDisplay();
        throw;
    }

    _current.target = std::move(texture);
    if (std::exchange(_current.pendingColorClear, false))
        Clear(cfColor);
}

void RenderEGL2::DeSelectResource(const std::shared_ptr<IResourceGPU>& resource, int unit)
{
    KIV_ASSERT(resource);
    if (resource->GetState() == rsTarget) {
        // Something else may have been targeted since, and must not lose its attachment in this one's place.
        CreateFBO(static_cast<IResTextureGPU&>(*resource).GetImageSettings()).Bind();
        resource->DeSelect(unit);
        TargetDisplay();
    } else {
        resource->DeSelect(unit);
    }

    if (resource == _current.indexBuffer)
        _current.indexBuffer.reset();
    if (resource->GetResourceType() == rtShaderGPU)
        _current.shader.reset();

    auto& selected = _current.selected;
    const auto entry = std::ranges::find_if(
        selected, [&](const Selected& each) { return each.resource == resource && each.unit == unit; });
    if (entry != selected.end())
        selected.erase(entry);
}

void RenderEGL2::DeSelectEverywhere(const IResource& resource)
{
    for (const auto& [each, unit] : std::vector(_current.selected)) {
        if (each.get() == &resource && each->GetState() != rsReady)
            DeSelectResource(each, unit);
    }
}

void RenderEGL2::DeSelectAll()
{
    for (const auto& [resource, unit] : std::exchange(_current.selected, {})) {
        // A shader is deselected at once, however often it was selected.
        if (resource->GetState() == rsSelected || resource->GetState() == rsTarget)
            DeSelectResource(resource, unit);
    }
}

void RenderEGL2::SelectState(const StatePtr& state, int unit)
{
    KIV_ASSERT(state && unit >= 0 && unit < kUnitCount);
    switch (state->GetResourceType()) {
    case rtStateRaster:
        return ReplaceState(_current.raster, state);
    case rtStateDepth:
        return ReplaceState(_current.depth, state);
    case rtStateStencil:
        return ReplaceState(_current.stencil, state);
    case rtStateBlend:
        return ReplaceState(_current.blend, state);
    default:
        // GL keeps sampling with the texture, not the unit, so it is applied when a draw shows which texture that is.
        _current.sampling[size_t(unit)] = state;
    }
}

bool RenderEGL2::TestsDepthOrStencil() const
{
    const auto* depth = static_cast<const EGL2StateDepth*>(_current.depth.get());
    const auto* stencil = static_cast<const EGL2StateStencil*>(_current.stencil.get());
    return (depth && depth->GetSettings().testEnabled) || (stencil && stencil->GetSettings().enabled);
}

void RenderEGL2::PrepareDraw()
{
    if (!_current.indexBuffer || !_current.shader || !_current.shader->IsLinked())
        throw NemoException(ecInvalidState);

    // Of several textures selected on one unit, the last is the one that is bound.
    std::array<EGL2ResTextureGPU*, kUnitCount> bound = {};
    for (const auto& [resource, unit] : _current.selected) {
        if (resource->GetResourceType() == rtTextureGPU && resource->GetState() == rsSelected)
            bound[size_t(unit)] = static_cast<EGL2ResTextureGPU*>(resource.get());
    }
    for (size_t unit = 0; unit < bound.size(); ++unit) {
        if (bound[unit])
            bound[unit]->ApplySampling(_current.sampling[unit], int(unit));
    }

    if (!_current.frameBuffer)
        return;
    if (_settings.depthStencil && TestsDepthOrStencil())
        _current.frameBuffer->PrepareDepthStencil();
    else
        _current.frameBuffer->LeaveOutDepthStencil();
}

void RenderEGL2::DrawPrimitives()
{
    PrepareDraw();
    const BufferSettings& indices = _current.indexBuffer->GetSettings();
    glDrawElements(GL_TRIANGLES, GLsizei(indices.count),
                   indices.format == efUInt8 ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT, nullptr);
}

void RenderEGL2::DrawFullscreen()
{
    Selection quad(*this);
    quad.Select(_builtIns.quadPositions);
    quad.Select(_builtIns.quadIndices);
    if (_current.shader)
        _current.shader->SetVertexParm("ModelViewProjection", _builtIns.projection);
    DrawPrimitives();
}

void RenderEGL2::Clear(unsigned flags)
{
    if (_current.target && !_current.target->CanClear())
        return;

    if (flags & cfDeferred) {
        _current.pendingColorClear = flags & cfColor;
        for (EGL2FrameBuffer& frameBuffer : _frameBuffers)
            frameBuffer.DeferClear(DepthStencilMask(flags));
    } else if (_current.target) {
        if (flags & cfColor)
            glClear(GL_COLOR_BUFFER_BIT);
        _current.frameBuffer->DeferClear(DepthStencilMask(flags));
    }
}

void RenderEGL2::Flush()
{
    glFlush();
}

void RenderEGL2::DisplayBuffer(const TexturePtr& texture)
{
    Selection selection(*this);
    selection.Select(_builtIns.blitShader);
    selection.Select(texture);
    selection.Select(_builtIns.quadTexCoords);
    // The blit's bilinear sampling is its own: unit 0 keeps what the nodes selected there.
    const StatePtr nodesSampling = std::exchange(_current.sampling[0], _builtIns.blitTextureState);
    try {
        TargetDisplay();
        DrawFullscreen();
    } catch (...) {
        _current.sampling[0] = nodesSampling;
        throw;
    }
    _current.sampling[0] = nodesSampling;
    PI_Present(*_context);
}

} // namespace NemoRender
