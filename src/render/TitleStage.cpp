#include "render/TitleStage.h"

#include "img/adapter/IIMGInstance.h"
#include "nemo/core/IEngine.h"
#include "nemo/core/NemoException.h"
#include "render/Frame.h"

#include <cstring>

namespace RenderModel {

using TimelineModel::Time;

namespace {

constexpr double kFramesPerSecond = 30;

std::shared_ptr<Nemo::IBuffer> NewBuffer(Nemo::IInstance& compositor, Nemo::BufferTypes type)
{
    constexpr Nemo::ContentID kPreferredContent = 100;
    Nemo::ImageSettings instanceFormat;
    return compositor.GetBuffer(type, instanceFormat, true, kPreferredContent, false);
}

} // namespace

std::shared_ptr<IMGAdapter::IIMGInstance> CreateTitleEngine()
{
    auto engine = IMGAdapter::CreateIMGInstance();
    engine->Initialize(IMGAdapter::instanceInternal, nullptr);
    return engine;
}

std::shared_ptr<TitleStage> TitleStage::Create(std::shared_ptr<GLDrawable> drawable, AV::PixelSize size,
                                               double pixelAspect)
{
    if (size.IsEmpty())
        return nullptr;

    // To the input and target nodes pfRGBA32 means the bytes B, G, R, A, which is what bitmaps and movies hold.
    Nemo::InstanceSettings settings(drawable, size.width, size.height, Nemo::pfRGBA32, pixelAspect, 0, true, "");
    settings.input.rowOrder = Nemo::roTopDown;
    if (!drawable)
        settings.output.rowOrder = Nemo::roTopDown;

    auto compositor = Nemo::GetNemoEngine()->CreateInstance();
    try {
        if (!compositor->Initialize(settings))
            return nullptr;
    } catch (const Nemo::NemoException&) {
        return nullptr;
    }
    return std::make_shared<TitleStage>(std::move(compositor), size, pixelAspect);
}

TitleStage::TitleStage(std::shared_ptr<Nemo::IInstance> compositor, AV::PixelSize size, double pixelAspect)
    : _compositor(std::move(compositor))
    , _engine(CreateTitleEngine())
    , _size(size)
    , _pixelAspect(pixelAspect)
{
}

TitleStage::~TitleStage()
{
    ReleaseNodes();
    _engine->Shutdown();
    _compositor->Shutdown();
}

bool TitleStage::Load(const std::string& sceneXML, Time duration)
{
    ReleaseNodes();
    const bool isScene = _engine->GetSceneEdit()->CreateSceneFromString(sceneXML) >= 0;
    return Rebuild(duration) && isScene;
}

bool TitleStage::Rebuild(Time duration)
{
    ReleaseNodes();
    _renderScene = _compositor->CreateScene();
    const auto processing = _engine->GetProcessing();
    const bool isBuilt = processing->AttachRenderNemo(_compositor, _renderScene, _size.width, _size.height,
                                                      _pixelAspect, kFramesPerSecond, ToMediaTime(duration).Seconds())
                         && processing->ResourceBegin();
    if (!isBuilt)
        ReleaseNodes();
    return isBuilt;
}

void TitleStage::ReleaseNodes()
{
    if (!_renderScene)
        return;
    const auto processing = _engine->GetProcessing();
    processing->ResourceEnd();
    processing->ReleaseRenderNemo();
    _renderScene = nullptr;
}

std::shared_ptr<Nemo::IBuffer> TitleStage::NewInputBuffer() const
{
    auto buffer = NewBuffer(*_compositor, Nemo::btInput);
    const Nemo::LockedBuffer image = buffer ? buffer->Lock(false) : Nemo::LockedBuffer();
    if (!image.pixels)
        return nullptr;

    // Buffers are pooled: an unreadable source must not show another clip's picture.
    std::memset(image.pixels, 0, image.rowPitch * size_t(_size.height));
    buffer->Unlock(false);
    return buffer;
}

std::shared_ptr<Nemo::ISample> TitleStage::Draw(int64_t sampleNumber, Time time, const Inputs& inputs)
{
    if (!_renderScene)
        return nullptr;

    auto sample = _compositor->CreateSample(_renderScene);
    sample->SetSampleNumber(uint32_t(sampleNumber));
    sample->SetBufferOutput(NewBuffer(*_compositor, Nemo::btOutput));
    for (const auto& [sourceRefID, buffer] : inputs)
        sample->SetBufferInput(sourceRefID, buffer);

    const auto processing = _engine->GetProcessing();
    processing->SetSampleRenderNemo(sample);
    processing->SetProcessTime(ToMediaTime(time).Seconds());
    processing->Process();
    return _compositor->RenderSample(_renderScene, sample) ? sample : nullptr;
}

} // namespace RenderModel
