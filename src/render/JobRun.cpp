#include "render/JobRun.h"

#include "base/Log.h"
#include "model/timeline/IClip.h"
#include "model/timeline/Ticks.h"
#include "nemo/core/IInstance.h"
#include "render/CompositorGuard.h"
#include "render/FrameLoaders.h"
#include "render/MediaQueue.h"
#include "render/RenderFiles.h"

namespace RenderModel {

using namespace TimelineModel;

namespace {

/// Bounds the number of decoders that are open at once. An input read without a session of its own opens its movie
/// and decodes from the key frame before it for every frame, some fifteen pictures for each one drawn, so a job keeps
/// one for each video of a four-zone montage; only the largest walls read frame by frame.
constexpr int kMaxKeptSessions = 4;

} // namespace

JobRun::JobRun(RenderJob job, std::shared_ptr<TitleStage> stage, ISourceProvider& sources,
               std::function<void()> inputsArrived)
    : _job(std::move(job))
    , _stage(std::move(stage))
    , _sources(sources)
    , _inputsArrived(std::move(inputsArrived))
    , _recipe(ClipRecipe::Of(*_job.clip, *_job.timeline))
    , _time(_job.imageTime.value_or(Ticks(0)).value)
{
    _ok = Start();
    if (!_ok)
        _state = rsJobFinished;
}

JobRun::~JobRun()
{
    for (const auto& [sourceRefID, input] : _inputs)
        _sources.CancelAllRequestsForMedia(input.media, ppHigh);
    if (_stage)
        _stage->ReleaseNodes();
}

double JobRun::Progress() const
{
    return _recipe && _recipe->end > 0 ? std::clamp(double(_time) / double(_recipe->end), 0.0, 1.0) : 0;
}

bool JobRun::Start()
{
    if (!_stage || !_recipe || _time > _recipe->end)
        return false;
    if (!_stage->Load(_recipe->sceneXML, Ticks(_recipe->end)) || !CreateInputs())
        return false;
    if (_job.imageTime)
        return true;

    if (const std::optional<std::string> path = PI_Media_BuildRenderPath(*_job.timeline)) {
        _moviePath = *path;
        _session = PI_RenderSessionStart(_moviePath, _stage->Size(), Ticks(kFrameTicks));
    }
    return _session != nullptr;
}

bool JobRun::CreateInputs()
{
    for (const auto& [sourceRefID, media] : _recipe->inputs) {
        const bool still = media->GetAsset()->GetAssetType() == LibraryModel::atPhoto;
        _inputs[sourceRefID] = {.media = media, .still = still, .buffer = _stage->NewInputBuffer()};
        _videoInputs += !still;
        if (!_inputs[sourceRefID].buffer)
            return false;
    }
    return true;
}

void JobRun::Step()
{
    if (_state == rsPrepareInputs)
        PrepareInputs();
    if (_state == rsRenderSample)
        RenderFrame();
}

void JobRun::PrepareInputs()
{
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Preparing inputs for time %ld", _time);
    for (auto& [sourceRefID, input] : _inputs) {
        const int64_t sourceTime = _time - _recipe->start + input.media->GetStartTime().value;
        const Time needed = input.still ? Ticks(0) : WithinSource(*input.media, sourceTime);
        if (input.frameTime < needed.value)
            Request(input, needed);
    }

    _state = IsAnyInputWaiting() ? rsWaitingForInputs : rsRenderSample;
    if (_state == rsWaitingForInputs)
        PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Switching to rsWaitingForInputs");
}

void JobRun::Request(InputData& input, Time time)
{
    const bool keepSession = !input.still && _videoInputs <= kMaxKeptSessions;
    const bool closeSession = !input.still && _time > _recipe->end - kFrameTicks;
    input.waiting = true;

    // A failed request counts as delivered: the input keeps the picture that it has.
    _sources.SubmitRequest(input.media, time, input.buffer, keepSession, closeSession, ppHigh,
                           [this, &input](auto, Time, auto, ProviderJobResult, Time actualTime) {
                               PI_GetMediaQueue().Async([=, this, &input] { SourceCallback(input, actualTime); });
                           });
}

void JobRun::SourceCallback(InputData& input, Time actualTime)
{
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "...Source callback");
    input.waiting = false;
    input.frameTime = actualTime.value;
    if (IsAnyInputWaiting())
        return;

    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "All sources received, switching to rsRenderSample and calling worker function");
    _state = rsRenderSample;
    _inputsArrived();
}

bool JobRun::IsAnyInputWaiting() const
{
    return std::ranges::any_of(_inputs, [](const auto& entry) { return entry.second.waiting; });
}

void JobRun::RenderFrame()
{
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Rendering Sample for %ld", _time);
    TitleStage::Inputs pictures;
    for (const auto& [sourceRefID, input] : _inputs)
        pictures[sourceRefID] = input.buffer;

    _ok = GuardCompositor(AREA_RMRENDER, "Rendering Sample", [&] {
        const auto sample = _stage->Draw(_time, Ticks(_time), pictures);
        return sample && _stage->Compositor()->DoReadback(sample) && Deliver(sample);
    });

    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Done with RenderSample, switching to rsPrepareInputs");
    _time += kFrameTicks;
    _state = _ok && !_job.imageTime && _time <= _recipe->end ? rsPrepareInputs : rsJobFinished;
}

bool JobRun::Deliver(const std::shared_ptr<Nemo::ISample>& sample)
{
    const auto output = sample->GetBufferOutput();
    const auto [rowPitch, pixels] = output->Lock(false);
    if (!pixels)
        return false;

    if (_job.imageTime)
        _image = PI_CreateImageFromBuffer(pixels, rowPitch, _stage->Size());
    const bool isDelivered =
        _image || PI_RenderSessionAddBuffer(_session, pixels, rowPitch, Ticks(_time), Ticks(kFrameTicks));
    output->Unlock(false);
    return isDelivered;
}

RenderJobResult JobRun::Finish()
{
    if (!_job.imageTime) {
        const auto isCurrent = [this] { return ClipRecipe::Of(*_job.clip, *_job.timeline) == _recipe; };
        _ok = PI_RenderSessionEnd(std::move(_session), _ok)
              && StoreRender(*_job.timeline, *_job.clip->GetMedia(0), _moviePath, isCurrent);
    }
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, _ok ? "Job completed" : "Error during render");
    return _ok ? rjCompleted : rjError;
}

} // namespace RenderModel
