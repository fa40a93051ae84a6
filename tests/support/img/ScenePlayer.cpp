#include "support/img/ScenePlayer.h"

namespace Support {
namespace {

constexpr double kFramesPerSecond = 30;

} // namespace

ScenePlayer::ScenePlayer(const std::string& document, int width, int height, std::optional<double> duration)
    : _compositor(width, height)
    , _engine(IMGAdapter::CreateIMGInstance())
{
    _engine->Initialize(IMGAdapter::instanceInternal, nullptr);
    _processing = _engine->GetProcessing();
    Load(document, duration);
}

void ScenePlayer::Load(const std::string& document, std::optional<double> duration)
{
    Release();
    _inputs.clear();
    EXPECT_GE(_engine->GetSceneEdit()->CreateSceneFromString(document), 0);
    _duration = duration.value_or(_engine->GetSceneEdit()->GetDuration());
    Build();
}

void ScenePlayer::Release()
{
    _processing->ResourceEnd();
    _processing->ReleaseRenderNemo();
}

void ScenePlayer::Build()
{
    const Nemo::ImageSettings& frame = _compositor.instance->GetSettings().render;
    _renderScene = _compositor.instance->CreateScene();
    EXPECT_TRUE(_processing->AttachRenderNemo(_compositor.instance, _renderScene, frame.width, frame.height,
                                              frame.pixelAspect, kFramesPerSecond, _duration));
    EXPECT_TRUE(_processing->ResourceBegin());
}

void ScenePlayer::SetInput(long index, const Picture& picture)
{
    _inputs[_processing->GetInputSourceRefID(index)] = _compositor.MakeInput(picture);
}

Picture ScenePlayer::Draw(double time)
{
    if (_engine->GetSceneEdit()->HaveResourceValuesChanged()) {
        ++_rebuildCount;
        Release();
        Build();
    }

    Nemo::IInstance& instance = *_compositor.instance;
    const auto sample = instance.CreateSample(_renderScene);
    for (const auto& [nodeName, buffer] : _inputs)
        EXPECT_TRUE(sample->SetBufferInput(nodeName, buffer)) << "There is no input node " << nodeName;
    Nemo::ImageSettings settings;
    sample->SetBufferOutput(instance.GetBuffer(Nemo::btOutput, settings, true, Nemo::kNoContent, false));

    _processing->SetSampleRenderNemo(sample);
    _processing->SetProcessTime(time);
    _processing->Process();
    EXPECT_TRUE(instance.RenderSample(_renderScene, sample));
    EXPECT_EQ(instance.GetState(), Nemo::isReady);
    return _compositor.ReadBack(sample);
}

} // namespace Support
