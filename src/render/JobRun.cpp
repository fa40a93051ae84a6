#include "render/JobRun.h"

#include "base/Log.h"
#include "model/timeline/IClip.h"
#include "model/timeline/Ticks.h"
#include "nemo/core/IInstance.h"
#include "nemo/core/ISample.h"
#include "render/CompositorGuard.h"
#include "render/FrameLoaders.h"
#include "render/RenderFiles.h"

#include <utility>

namespace RenderModel {

using namespace TimelineModel;

namespace {

/// Bounds the number of decoders that are open at once. An input read without a session of its own opens its movie
/// and decodes from the key frame before it for every frame, some fifteen pictures for each one drawn, so a job keeps
/// one for each video of a four-zone montage; only the largest walls read frame by frame.
constexpr int kMaxKeptSessions = 4;

} // namespace

JobRun::JobRun(RenderJob job, std::shared_ptr<TitleStage> stage, ISourceProvider& sources, Base::Queue& queue,
               std::function<void()> inputsArrived)
    : _job(std::move(job))
    , _stage(std::move(stage))
    , _sources(sources)
    , _queue(queue)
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
        _sources.CancelAllRequestsForMedia(input->media, ppHigh);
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
        auto input = std::make_shared<InputData>(InputData{.media = media, .still = still});
        input->buffer = _stage->NewInputBuffer();
        // An image job draws one frame, and has nothing to read ahead.
        if (!still && !_job.imageTime)
            input->spare = _stage->NewInputBuffer();
        _videoInputs += !still;
        if (!input->buffer || (!still && !_job.imageTime && !input->spare))
            return false;
        _inputs[sourceRefID] = std::move(input);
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

Time JobRun::Needed(const InputData& input, int64_t frameTicks) const
{
    const int64_t sourceTime = frameTicks - _recipe->start + input.media->GetStartTime().value;
    return input.still ? Ticks(0) : WithinSource(*input.media, sourceTime);
}

void JobRun::PrepareInputs()
{
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Preparing inputs for time %ld", _time);
    for (auto& [sourceRefID, input] : _inputs) {
        const Time needed = Needed(*input, _time);
        if (!input->waiting && input->isShown && input->frameTime < needed.value)
            Request(input, needed, _time);
    }

    _state = IsAnyInputWaiting() ? rsWaitingForInputs : rsRenderSample;
    if (_state == rsWaitingForInputs)
        PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Switching to rsWaitingForInputs");
}

void JobRun::RequestAhead()
{
    const int64_t next = _time + kFrameTicks;
    if (_job.imageTime || next > _recipe->end)
        return;
    for (auto& [sourceRefID, input] : _inputs) {
        const Time needed = Needed(*input, next);
        if (input->spare && input->isShown && input->frameTime < needed.value)
            Request(input, needed, next);
    }
}

void JobRun::Request(const std::shared_ptr<InputData>& input, Time time, int64_t frameTicks)
{
    const bool keepSession = !input->still && _videoInputs <= kMaxKeptSessions;
    const bool closeSession = !input->still && frameTicks > _recipe->end - kFrameTicks;
    input->waiting = true;

    // A failed request counts as delivered: the input keeps the picture that it has. The delivery is posted to the
    // run's queue, where the run also ends, so it finds either the run or its input gone.
    const auto target = input->spare ? input->spare : input->buffer;
    _sources.SubmitRequest(
        input->media, time, target, keepSession, closeSession, ppHigh,
        [this, weak = std::weak_ptr(input)](auto, Time, auto, ProviderJobResult result, Time actualTime) {
            _queue.Async([=, this] {
                const auto arrived = weak.lock();
                if (!arrived)
                    return;
                if (result == pjDelivered && arrived->spare)
                    std::swap(arrived->buffer, arrived->spare);
                SourceCallback(*arrived, actualTime);
            });
        });
}

void JobRun::SourceCallback(InputData& input, Time actualTime)
{
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "...Source callback");
    input.waiting = false;
    input.frameTime = actualTime.value;
    if (_state != rsWaitingForInputs || IsAnyInputWaiting())
        return;

    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "All sources received, switching to rsRenderSample and calling worker function");
    _state = rsRenderSample;
    _inputsArrived();
}

bool JobRun::IsAnyInputWaiting() const
{
    return std::ranges::any_of(_inputs, [](const auto& entry) { return entry.second->waiting; });
}

void JobRun::RenderFrame()
{
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Rendering Sample for %ld", _time);
    // A frame drawn again keeps the pictures that it showed up to date: by now their buffers may hold the next frame's.
    TitleStage::Inputs pictures = std::exchange(_redrawn, {});
    for (const auto& [sourceRefID, input] : _inputs)
        pictures.try_emplace(sourceRefID, input->buffer);
    // The next frame's pictures are decoded while this one is drawn, read back and handed to the encoder.
    RequestAhead();

    std::vector<std::string> stale;
    _ok = GuardCompositor(AREA_RMRENDER, "Rendering Sample", [&] {
        const auto sample = _stage->Draw(_time, Ticks(_time), pictures);
        if (!sample)
            return false;
        stale = NoteShownInputs(*sample);
        return !stale.empty() || (_stage->Compositor()->DoReadback(sample) && Deliver(sample));
    });

    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Done with RenderSample, switching to rsPrepareInputs");
    if (_ok && !stale.empty()) {
        // A hidden video has come into view: the frame is drawn again with its picture.
        for (const std::string& sourceRefID : stale)
            pictures.erase(sourceRefID);
        _redrawn = std::move(pictures);
        _state = rsPrepareInputs;
        return;
    }
    _time += kFrameTicks;
    _state = _ok && !_job.imageTime && _time <= _recipe->end ? rsPrepareInputs : rsJobFinished;
}

std::vector<std::string> JobRun::NoteShownInputs(const Nemo::ISample& sample)
{
    std::vector<std::string> stale;
    for (const auto& [sourceRefID, input] : _inputs) {
        if (input->still)
            continue;
        input->isShown = sample.IsBufferInputDrawn(sourceRefID);
        if (input->isShown && input->frameTime < Needed(*input, _time).value)
            stale.push_back(sourceRefID);
    }
    return stale;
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
        // Asked perhaps after the run has gone, once an edit that is open has ended.
        const auto isCurrent = [clip = _job.clip, timeline = std::weak_ptr(_job.timeline), recipe = _recipe] {
            const auto project = timeline.lock();
            return project && ClipRecipe::Of(*clip, *project) == recipe;
        };
        _ok = PI_RenderSessionEnd(std::move(_session), _ok)
              && StoreRender(*_job.timeline, _job.clip->GetMedia(0), _moviePath, isCurrent);
    }
    PI_LOG(AREA_RMRENDER, LOG_DETAIL, _ok ? "Job completed" : "Error during render");
    return _ok ? rjCompleted : rjError;
}

} // namespace RenderModel
