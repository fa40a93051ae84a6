#include "nemo/core/NemoInstance.h"

#include "nemo/core/NemoBuffer.h"
#include "nemo/core/NemoEngine.h"
#include "nemo/core/NemoException.h"
#include "nemo/core/NemoSample.h"
#include "nemo/core/NemoScene.h"
#include "nemo/core/RenderPass.h"
#include "nemo/core/SharedResources.h"

#include <algorithm>

using namespace NemoRender;

namespace Nemo {
namespace {

constexpr size_t kIdleImagesKept = 2;

enum DebugLevel { dlReadbackSource = 6, dlReadbackResult = 7, dlDisplay = 15 };

std::atomic<int> g_liveInstanceCount = 0;

bool HasSize(const ImageSettings& image)
{
    return image.width != 0 && image.height != 0;
}

void CompleteImageSettings(InstanceSettings& settings, RenderModel model)
{
    ImageSettings& render = settings.render;
    render.rowOrder = model == rmOpenGL ? roBottomUp : roTopDown;
    render.premultiplied = true;
    render.pixelFormat = pfBGRA32;
    if (!settings.drawable && !HasSize(render))
        throw NemoException(ecInvalidParameter);
    FillInternalImageSettings(render);

    for (ImageSettings* image : {&settings.input, &settings.output}) {
        if (image->width == 0) {
            image->width = render.width;
            image->height = render.height;
        }
        if (!HasSize(*image))
            throw NemoException(ecInvalidParameter);
        FillInternalImageSettings(*image);
    }
}

RenderSettings DeviceSettingsFor(const InstanceSettings& settings)
{
    return {
        .drawable = settings.drawable,
        .width = std::max({settings.render.width, settings.input.width, settings.output.width}),
        .height = std::max({settings.render.height, settings.input.height, settings.output.height}),
        .pixelAspect = settings.render.pixelAspect,
        .depthStencil = settings.depthStencil,
        .samples = settings.samples,
    };
}

void CompleteBufferSettings(ImageSettings& settings, const ImageSettings& reference)
{
    if (settings.pixelFormat == pfInvalid)
        settings = reference;
    if (settings.width == 0)
        settings.width = reference.width;
    if (settings.height == 0)
        settings.height = reference.height;
    if (settings.pixelAspect == 0)
        settings.pixelAspect = reference.pixelAspect;
    FillInternalImageSettings(settings);
}

/// Null without a sample, or without an output buffer that is still good.
std::shared_ptr<NemoBuffer> OutputOf(const std::shared_ptr<ISample>& sample)
{
    auto buffer = sample ? std::dynamic_pointer_cast<NemoBuffer>(sample->GetBufferOutput()) : nullptr;
    return buffer && buffer->GetInstanceInternal() ? buffer : nullptr;
}

template <class Map>
typename Map::mapped_type FindOrNull(const Map& map, std::string_view name)
{
    const auto entry = map.find(name);
    return entry == map.end() ? nullptr : entry->second;
}

} // namespace

NemoInstance::NemoInstance()
    : _timers(ltTimers, {"Initialize", "Pre-Allocate", "ReleaseExtra", "Shutdown", "Displays", "Readbacks",
                         "GetResource", "WaitCpuInput", "WaitGpuInput", "WaitGpuTexture", "WaitCpuTexture",
                         "WaitGpuDisplay", "WaitGpuOutput", "WaitCpuOutput"})
{
    const int count = ++g_liveInstanceCount;
    NEMO_LOG(ltInstance, "Instance %p made, count=%d\n", this, count);
}

NemoInstance::~NemoInstance()
{
    if (_state != isUninitialized)
        NEMO_LOG(ltWarning, "Instance destroyed without a Shutdown call\n");
    Shutdown();
    --g_liveInstanceCount;
}

std::shared_ptr<IRender> NemoInstance::GetRender() const
{
    const std::lock_guard lock(_renderMutex);
    return _render;
}

void NemoInstance::SetRender(std::shared_ptr<IRender> render)
{
    const std::lock_guard lock(_renderMutex);
    _render = std::move(render);
}

template <class Work>
bool NemoInstance::WithDevice(Work work)
{
    const auto render = GetRender();
    if (!render)
        return false;
    const ScopedContext context(*render);
    // Another thread may have shut down while this one waited for the context.
    return render == GetRender() && work(*render);
}

bool NemoInstance::Initialize(InstanceSettings& settings)
{
    _timers.ClearAllTimers();
    const LogTimerSample timing(_timers, trInitialize);
    Shutdown();

    InstanceSettings completed = settings;
    if (completed.renderName.empty())
        completed.renderName = "RenderEGL2";
    const auto render = NemoEngine::Get()->CreateRender(completed.renderName);
    if (!render)
        return false;
    CompleteImageSettings(completed, render->GetRenderModel());
    LogInstanceSettings(completed);

    const ScopedContext context(*render);
    if (RenderSettings deviceSettings = DeviceSettingsFor(completed); !render->Initialize(deviceSettings))
        return false;

    settings = _settings = completed;
    SetRender(render);
    _pools.Open(render, _settings.resourceMode);
    {
        const LogTimerSample preAllocation(_timers, trPreAllocate);
        PreAllocateResources(*this);
    }
    _pools.LogAvailableResources("Instance Initialized");
    _state = isReady;
    return true;
}

bool NemoInstance::Shutdown()
{
    const LogTimerSample timing(_timers, trShutdown);
    WithDevice([this](IRender& render) {
        _state = isShuttingDown;
        SetRender(nullptr);
        _pools.Close();
        _namedResources.clear();
        _namedStates.clear();
        render.Shutdown();
        _state = isUninitialized;
        LogAndClearTimers();
        return true;
    });
    return true;
}

std::shared_ptr<IScene> NemoInstance::CreateScene()
{
    return std::make_shared<NemoScene>();
}

std::shared_ptr<ISample> NemoInstance::CreateSample(std::shared_ptr<IScene> scene)
{
    return std::make_shared<NemoSample>(std::move(scene));
}

std::shared_ptr<IBuffer> NemoInstance::GetBuffer(BufferTypes type, ImageSettings& settings, bool createNew,
                                                 ContentID contentID, bool sepAlpha)
{
    CompleteBufferSettings(settings, type == btOutput         ? _settings.output
                                     : type == btIntermediate ? _settings.render
                                                              : _settings.input);
    auto buffer = std::make_shared<NemoBuffer>(type, shared_from_this(), settings);
    if (type != btInput)
        return buffer;

    auto color = GetBufferResource("GetBuffer from Host", brCpuInput, settings, createNew, contentID);
    if (!color)
        return nullptr;
    buffer->SetNamedResource(rnCpuInput, std::move(color));

    if (sepAlpha && IsPacked(settings.pixelFormat)) {
        if (auto alpha =
                GetBufferResource("GetSeparateAlpha", brCpuInput, AlphaPlaneOf(settings), createNew, contentID))
            buffer->SetNamedResource(rnCpuInputAlpha, std::move(alpha));
    }
    return buffer;
}

bool NemoInstance::RenderSample(const std::shared_ptr<IScene>& scene, const std::shared_ptr<ISample>& sample)
{
    if (!scene || !sample || !scene->GetTargetNode())
        return false;

    return WithDevice([&](IRender& render) {
        auto& nemoScene = dynamic_cast<NemoScene&>(*scene);
        const LogTimerSample timing(nemoScene.GetLogTimer(), NemoScene::trSamples);
        _state = isReady;

        _firstSample = nemoScene.IsFirstSampleForScene();
        if (_firstSample)
            _pools.ResetBufferContentIDs();
        nemoScene.SetFirstSampleForScene(false);

        RenderPass pass({*this, nemoScene, *sample, render});
        const bool reachedTarget = pass.Run();
        if (pass.HasFailedNode())
            _state = isNodeFailed;
        return reachedTarget;
    });
}

bool NemoInstance::Display(const std::shared_ptr<ISample>& sample, FieldMode field)
{
    if (_settings.outputType == otRead) {
        NEMO_LOG(ltWarning, "NemoInstance::Display() called for instance setup as readback-only\n");
        return false;
    }

    return WithDevice([&](IRender& render) {
        const LogTimerSample timing(_timers, trDisplays);
        const auto output = OutputOf(sample);
        const TexturePtr image = output ? output->FindRenderedImage(field) : nullptr;
        if (!image)
            return false;

        SelectDefaultStates(*this);
        DebugResource(dlDisplay, image, "Display", "");
        render.DisplayBuffer(image);
        return true;
    });
}

bool NemoInstance::DoReadback(const std::shared_ptr<ISample>& sample)
{
    if (_settings.outputType == otDisplay) {
        NEMO_LOG(ltWarning, "NemoInstance::DoReadback() called for instance setup as display-only\n");
        return false;
    }

    return WithDevice([&](IRender& render) {
        const auto output = OutputOf(sample);
        if (!output)
            return false;
        if (!output->GetNamedResource(rnCpuOutput))
            output->SetNamedResource(rnCpuOutput,
                                     GetBufferResource("DoReadback", brCpuOutput, _settings.output, false, kNoContent));

        const auto from = output->GetNamedResource(rnGpuOutput);
        const auto to = output->GetNamedResource(rnCpuOutput);
        if (!from || !to)
            return false;

        DebugResource(dlReadbackSource, from, "Readback from GPU (Sync)", "");
        const LogTimerSample timing(_timers, trReadbacks);
        render.TransferResource(*from, *to);
        DebugResource(dlReadbackResult, to, "Readback to CPU (Sync)", "");
        return true;
    });
}

bool NemoInstance::WindowResize()
{
    return WithDevice([this](IRender& render) {
        if (_settings.outputType == otRead || !_settings.drawable)
            throw NemoException(ecNotSupported);
        render.Resize();
        return true;
    });
}

bool NemoInstance::ReleaseExtraMemory(bool all)
{
    const LogTimerSample timing(_timers, trReleaseExtra);
    const bool released = WithDevice([&](IRender& render) {
        _pools.Trim(all ? 0 : kIdleImagesKept);
        render.ReleaseExtraMemory();
        _pools.LogAvailableResources("ReleaseExtra");
        LogAndClearTimers();
        return true;
    });
    if (!released)
        NEMO_LOG(ltNotice, "ReleaseExtra memory failed because _renderer is NULL\n");
    return released;
}

std::shared_ptr<IResource> NemoInstance::GetBufferResource(std::string_view caller, BufferResourceTypes type,
                                                           const ImageSettings& settings, bool createNew,
                                                           ContentID contentID)
{
    const LogTimerSample timing(_timers, trGetResource);
    NEMO_LOG(ltCreation, "%s takes %s from pool %d\n", std::string(caller).c_str(), GetImageSettings(settings).c_str(),
             type);

    std::shared_ptr<IResource> image;
    const auto take = [&] { return bool(image = _pools.Take({type, settings, createNew, contentID, _firstSample})); };
    try {
        // Images in main memory must not wait for a frame that is being rendered.
        if (IsCpuPool(type))
            take();
        else
            WithDevice([&](IRender&) { return take(); });
    } catch (...) {
        NEMO_LOG(ltError, " GetBufferResource threw an exception!!!\n");
    }
    return image;
}

void NemoInstance::ReturnBufferResource(std::string_view caller, BufferResourceTypes type,
                                        std::shared_ptr<IResource> resource)
{
    NEMO_LOG(ltCreation, "%s returns an image to pool %d\n", std::string(caller).c_str(), type);
    _pools.Return(type, std::move(resource));
}

void NemoInstance::SetNamedResource(std::string_view name, std::shared_ptr<IResourceGPU> resource)
{
    _namedResources.insert_or_assign(std::string(name), std::move(resource));
}

std::shared_ptr<IResourceGPU> NemoInstance::GetNamedResource(std::string_view name) const
{
    return FindOrNull(_namedResources, name);
}

void NemoInstance::SetNamedState(std::string_view name, StatePtr state)
{
    _namedStates.insert_or_assign(std::string(name), std::move(state));
}

StatePtr NemoInstance::GetNamedState(std::string_view name) const
{
    return FindOrNull(_namedStates, name);
}

double NemoInstance::GetFrameAspect() const
{
    return _settings.render.width * _settings.render.pixelAspect / _settings.render.height;
}

LogTimer& NemoInstance::GetSceneLogTimer(IScene& scene)
{
    return dynamic_cast<NemoScene&>(scene).GetLogTimer();
}

LogTimer& NemoInstance::GetSceneDetailLogTimer(IScene& scene)
{
    return dynamic_cast<NemoScene&>(scene).GetDetailLogTimer();
}

void NemoInstance::LogAndClearTimers()
{
    if (_timers.IsForceLogging())
        return;
    _timers.LogAllTimers();
    _timers.ClearAllTimers();
}

} // namespace Nemo
