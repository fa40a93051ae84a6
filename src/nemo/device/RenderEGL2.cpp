#include "nemo/device/RenderEGL2.h"

#include "nemo/core/NemoLog.h"
#include "nemo/device/EGL2ResBufferGPU.h"
#include "nemo/device/EGL2ResShaderGPU.h"
#include "nemo/device/EGL2ResTextureCPU.h"
#include "nemo/device/EGL2ResTextureGPU.h"
#include "nemo/device/EGL2State.h"
#include "nemo/device/ResourceChecks.h"

using namespace Nemo;

namespace NemoRender {
namespace {

constexpr Float2 kQuadPositions[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
constexpr Float2 kQuadTexCoords[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr uint8_t kQuadIndices[] = {0, 2, 3, 0, 1, 2};

constexpr const char* kBlitVertexSource = R"glsl(
uniform mat4 ModelViewProjection;
attribute vec4 Position;
attribute vec2 TexCoord0;
varying vec2 OutTexCoord0;

void main()
{
    OutTexCoord0 = TexCoord0;
    gl_Position = Position * ModelViewProjection;
}
)glsl";

constexpr const char* kBlitPixelSource = R"glsl(
precision highp float;
uniform sampler2D tex;
varying vec2 OutTexCoord0;

void main()
{
    gl_FragColor = texture2D(tex, OutTexCoord0.st);
}
)glsl";

std::atomic<int> g_liveDeviceCount = 0;

/// Spreads the unit quad over the viewport, behind nearly all that a camera shows.
Matrix FullscreenProjection()
{
    // What a plane at distance 100 has between clipping planes at 0.1 and 4000.
    constexpr double depth = 0.999025;

    Matrix projection;
    projection.Translate(0, 0, depth);
    projection.Scale(2, 2, 1);
    return projection;
}

bool GLStringContains(GLenum name, std::string_view part)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text && std::string_view(text).find(part) != std::string_view::npos;
}

/// The software renderers offer anisotropic filtering, but blur even a 1:1 copy with it and are far slower.
bool HasGoodAnisotropy()
{
    return GLStringContains(GL_EXTENSIONS, "GL_EXT_texture_filter_anisotropic")
           && !GLStringContains(GL_RENDERER, "llvmpipe") && !GLStringContains(GL_RENDERER, "softpipe");
}

} // namespace

std::shared_ptr<IRender> RenderEGL2Creator()
{
    return std::make_shared<RenderEGL2>();
}

RenderEGL2::RenderEGL2()
{
    if (g_liveDeviceCount++ == 0)
        NemoLog::Initialize();
}

RenderEGL2::~RenderEGL2()
{
    Shutdown();
    if (--g_liveDeviceCount == 0)
        NemoLog::Shutdown();
}

bool RenderEGL2::Initialize(RenderSettings& settings)
{
    const ScopedContext context(*this);
    Shutdown();

    _context = PI_CreateContext(settings.drawable, {int(settings.width), int(settings.height)});
    if (!_context)
        return false;

    if (settings.samples != 0)
        glGetIntegerv(GL_SAMPLES, &settings.samples);
    _settings = settings;
    _useAnisotropy = HasGoodAnisotropy();
    _trash = std::make_shared<GLTrash>();

    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // The rows of an alpha plane have any length.
    CreateBuiltIns();
    _current.sampling.fill(CreateState(TextureStateSettings(tfNearest)));
    TargetDisplay();
    return true;
}

void RenderEGL2::CreateBuiltIns()
{
    _builtIns = {
        .quadPositions =
            CreateResourceGPU(BufferSettings(bkPositions, efFloat2, std::size(kQuadPositions), kQuadPositions)),
        .quadIndices = CreateResourceGPU(BufferSettings(bkIndices, efUInt8, std::size(kQuadIndices), kQuadIndices)),
        .quadTexCoords =
            CreateResourceGPU(BufferSettings(bkTexCoords, efFloat2, std::size(kQuadTexCoords), kQuadTexCoords)),
        .blitTextureState = CreateState(TextureStateSettings(tfLinear)),
        .blitShader = CreateResourceGPU(ShaderSettings(ruStatic, kBlitVertexSource, kBlitPixelSource)),
        .projection = FullscreenProjection(),
    };
}

void RenderEGL2::Shutdown()
{
    const ScopedContext context(*this);
    if (!_context)
        return;

    DeSelectAll();
    for (const auto& resource : _resources.GetLive())
        resource->Destroy();
    _current = {};
    _builtIns = {};
    _resources.ForgetExpired();
    _trash->Empty();
    _frameBuffers.clear();
    _readbackFrameBuffer.reset();
    PI_DestroyContext(std::move(_context));
}

void RenderEGL2::ReleaseExtraMemory()
{
    _resources.ForgetExpired();
    _frameBuffers.remove_if([this](const EGL2FrameBuffer& frameBuffer) {
        return &frameBuffer != _current.frameBuffer && !frameBuffer.HasSize(_settings.width, _settings.height);
    });
}

void RenderEGL2::SetCurrentContext()
{
    _contextMutex.lock();
    ++_contextDepth;
    if (_context)
        PI_MakeCurrentContext(*_context);
}

void RenderEGL2::ReleaseCurrentContext()
{
    if (--_contextDepth == 0 && _context) {
        PI_MakeCurrentContext(*_context); // Another device may have been used within the scope.
        _trash->Empty();
        PI_ReleaseCurrentContext();
    }
    _contextMutex.unlock();
}

TexturePtr RenderEGL2::CreateResourceGPU(const TextureSettings& settings)
{
    if (settings.resourceType != rtTextureGPU)
        throw NemoException(ecInvalidParameter);
    return _resources.Add(std::make_shared<EGL2ResTextureGPU>(_trash, settings));
}

BufferPtr RenderEGL2::CreateResourceGPU(const BufferSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2ResBufferGPU>(_trash, settings));
}

ShaderPtr RenderEGL2::CreateResourceGPU(const ShaderSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2ResShaderGPU>(_trash, settings));
}

StatePtr RenderEGL2::CreateState(const BlendSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2StateBlend>(settings));
}

StatePtr RenderEGL2::CreateState(const DepthSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2StateDepth>(settings));
}

StatePtr RenderEGL2::CreateState(const RasterSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2StateRaster>(settings));
}

StatePtr RenderEGL2::CreateState(const StencilSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2StateStencil>(settings));
}

StatePtr RenderEGL2::CreateState(const TextureStateSettings& settings)
{
    TextureStateSettings effective = settings;
    if (!_useAnisotropy)
        effective.maxAnisotropy = 1;
    return _resources.Add(std::make_shared<EGL2StateTexture>(effective));
}

std::shared_ptr<IResTextureCPU> RenderEGL2::CreateResourceCPU(const TextureSettings& settings)
{
    return _resources.Add(std::make_shared<EGL2ResTextureCPU>(settings));
}

std::shared_ptr<IResTextureCPU> RenderEGL2::CreateResourceCPU(const IResource& like)
{
    return CreateResourceCPU(RequireKind<const IResTextureGPU>(like).GetSettings());
}

void RenderEGL2::DestroyResource(IResource& resource)
{
    if (resource.GetState() == rsSelected || resource.GetState() == rsTarget)
        DeSelectEverywhere(resource);
    resource.Destroy();
}

std::shared_ptr<IResourceGPU> RenderEGL2::GetGPUResource(size_t index) const
{
    for (const auto& resource : _resources.GetLive()) {
        if (auto onGPU = std::dynamic_pointer_cast<IResourceGPU>(resource); onGPU && index-- == 0)
            return onGPU;
    }
    return nullptr;
}

LockedBuffer RenderEGL2::LockResourceBuffer(IResource& resource)
{
    if (auto* buffer = dynamic_cast<IResBufferGPU*>(&resource))
        return buffer->Lock();
    return RequireKind<IResTextureCPU>(resource).Lock();
}

void RenderEGL2::UnlockResourceBuffer(IResource& resource)
{
    if (auto* buffer = dynamic_cast<IResBufferGPU*>(&resource))
        buffer->Unlock();
    else
        RequireKind<IResTextureCPU>(resource).Unlock();
}

void RenderEGL2::UpdateResourceBuffer(const void* data, IResource& resource)
{
    if (auto* buffer = dynamic_cast<IResBufferGPU*>(&resource))
        buffer->UpdateBuffer(data, 0, 0);
    else if (auto* memory = dynamic_cast<IResTextureCPU*>(&resource))
        memory->UpdateBuffer(data, 0, 0);
    else if (auto* texture = dynamic_cast<IResTextureGPU*>(&resource))
        texture->SetTextureData(data);
}

void RenderEGL2::TransferResource(IResource& from, IResource& to)
{
    if (from.GetResourceType() != rtTextureGPU)
        return from.TransferTo(to);

    // Without a depth buffer, one framebuffer serves textures of every size.
    if (!_readbackFrameBuffer)
        _readbackFrameBuffer.emplace(0, 0);
    _readbackFrameBuffer->Bind();
    try {
        from.TransferTo(to);
    } catch (...) {
        BindCurrentTarget();
        throw;
    }
    BindCurrentTarget();
}

} // namespace NemoRender
