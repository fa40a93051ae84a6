#include "render/Render.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "nemo/core/IInstance.h"
#include "render/Frame.h"
#include "render/ISourceProvider.h"
#include "render/MediaQueue.h"

#include <utility>

namespace RenderModel {

using namespace TimelineModel;

Render::Render(std::shared_ptr<ISourceProvider> sources)
    : _sources(std::move(sources))
{
}

Render::~Render()
{
    Shutdown();
}

bool Render::Initialize(long width, long height, double pixelAspect)
{
    if (IsInitialized())
        return false;

    std::shared_ptr<TitleStage> stage;
    PI_GetMediaQueue().Sync([&] { stage = TitleStage::Create(nullptr, {int(width), int(height)}, pixelAspect); });
    const RLock lock(_mutex);
    _stage = std::move(stage);
    return _stage != nullptr;
}

void Render::Shutdown()
{
    if (RLock lock(_mutex); !_stage && _worker == Worker::rsNoWork)
        return;

    CancelAllJobs();
    // This also lets the worker's last call go by.
    PI_GetMediaQueue().Sync([this] {
        const RLock lock(_mutex);
        _stage = nullptr;
    });
}

bool Render::IsInitialized() const
{
    const RLock lock(_mutex);
    return _stage != nullptr;
}

bool Render::SubmitJob(std::shared_ptr<IClip> clip, std::shared_ptr<ITimeline> timeline, RenderJobCallback callback)
{
    return Submit({std::move(clip), std::move(timeline), std::move(callback), std::nullopt});
}

bool Render::SubmitImageJob(std::shared_ptr<IClip> clip, Time time, std::shared_ptr<ITimeline> timeline,
                            RenderJobCallback callback)
{
    return Submit({std::move(clip), std::move(timeline), std::move(callback), time});
}

bool Render::Submit(RenderJob job)
{
    KIV_ASSERT(job.clip && job.timeline);
    Initialize(kFrameSize.width, kFrameSize.height, 1.0);

    const RLock lock(_mutex);
    _jobs.push_back(std::move(job));
    WakeWorker(lock);
    return true;
}

bool Render::CancelJob(const std::shared_ptr<IClip>& clip)
{
    const RLock lock(_mutex);
    _changed.notify_all();
    return std::erase_if(_jobs, [&](const RenderJob& job) { return job.clip == clip; }) > 0;
}

bool Render::CancelAllJobs()
{
    {
        const RLock lock(_mutex);
        _jobs.clear();
        _changed.notify_all();
        if (_currentClip) {
            _isCancelled = true;
            WakeWorker(lock);
        }
    }
    WaitForCompletion();
    _sources->CloseAllSessions();
    return true;
}

void Render::Pause()
{
    RLock lock(_mutex);
    _changed.wait(lock, [this] { return !_isPaused; });
    _isPaused = true;
}

void Render::Resume()
{
    const RLock lock(_mutex);
    _isPaused = false;
    _changed.notify_all();
    if (_worker == Worker::Parked)
        WakeWorker(lock);
}

std::shared_ptr<IClip> Render::GetCurrentJob()
{
    const RLock lock(_mutex);
    return _currentClip;
}

bool Render::HasJobs() const
{
    const RLock lock(_mutex);
    return _currentClip || !_jobs.empty();
}

bool Render::WaitForCompletion()
{
    KIV_ASSERT(!PI_GetMediaQueue().IsCurrent());
    RLock lock(_mutex);
    _changed.wait(lock, [this] { return !_currentClip && _jobs.empty(); });
    return true;
}

void Render::FreeExtraMemory()
{
    const RLock lock(_mutex);
    if (_stage && !_currentClip)
        _stage->Compositor()->ReleaseExtraMemory(false);
}

void Render::WakeWorker(const RLock&)
{
    if (std::exchange(_worker, Worker::Running) != Worker::Running)
        QueueWorkerCall();
}

void Render::QueueWorkerCall()
{
    PI_GetMediaQueue().Async([this] { Work(); });
}

void Render::Work()
{
    RLock lock(_mutex);
    const bool isCancelled = _isCancelled;
    if (_isPaused && !isCancelled) {
        _worker = Worker::Parked;
        return;
    }
    lock.unlock();

    if (!_run && !StartNextJob())
        return;
    if (!isCancelled)
        _run->Step();
    _progress = _run->Progress();

    if (isCancelled || _run->GetState() == JobRun::rsJobFinished)
        EndJob();
    else if (_run->GetState() != JobRun::rsWaitingForInputs)
        QueueWorkerCall();
}

bool Render::StartNextJob()
{
    RLock lock(_mutex);
    if (_jobs.empty()) {
        PI_LOG(AREA_RMRENDER, LOG_DETAIL, "No work, exiting worker thread");
        _worker = Worker::rsNoWork;
        return false;
    }

    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Starting job");
    RenderJob job = std::move(_jobs.front());
    _jobs.pop_front();
    _currentClip = job.clip;
    auto stage = _stage;
    lock.unlock();

    _run = std::make_unique<JobRun>(std::move(job), std::move(stage), *_sources, [this] { QueueWorkerCall(); });
    return true;
}

void Render::EndJob()
{
    RLock lock(_mutex);
    const bool wasCancelled = _isCancelled;
    lock.unlock();

    const RenderJobResult result = wasCancelled ? rjCancelled : _run->Finish();
    const RenderJobCallback callback = _run->Job().callback;
    const auto image = _run->Image();
    _run = nullptr;

    // Under the lock, whoever hears of the result finds the job gone, and whoever finds it gone has been told.
    lock.lock();
    if (std::exchange(_isCancelled, false))
        PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Job Cancelled");
    else if (callback)
        callback(_currentClip, result, image);
    _currentClip = nullptr;
    _progress = 0;
    QueueWorkerCall();
    _changed.notify_all();
}

} // namespace RenderModel
