#include "render/Render.h"

#include "base/Assert.h"
#include "base/Cores.h"
#include "base/Log.h"
#include "model/library/IAsset.h"
#include "model/timeline/IClip.h"
#include "model/timeline/IMedia.h"
#include "nemo/core/IInstance.h"
#include "render/Frame.h"
#include "render/ISourceProvider.h"
#include "render/MediaQueue.h"

#include <algorithm>
#include <utility>

namespace RenderModel {

using namespace TimelineModel;

namespace {

/// A job's chain of passes keeps some four cores busy, so two side by side keep the cores of a desktop busy.
constexpr int kCoresForAWorker = 4;
constexpr int kMostWorkers = 2;
/// The most videos that jobs side by side read at once, those of a four-zone montage. Each holds a decoder and the
/// pictures around it: such a montage takes some 385 MiB on its own, and beside a job without videos stays within the
/// 500 MiB that an export may hold, while two jobs with more would not.
constexpr int kMostVideosAtOnce = 4;

int VideosOf(const IClip& clip)
{
    int videos = 0;
    for (long index = 1; index < clip.GetMediaCount(); ++index) {
        if (clip.GetMedia(index)->GetAsset()->GetAssetType() != LibraryModel::atPhoto)
            ++videos;
    }
    return videos;
}

int WorkerCount()
{
    return std::clamp(Base::UsableCores() / kCoresForAWorker, 1, kMostWorkers);
}

} // namespace

Render::Render(std::shared_ptr<ISourceProvider> sources)
    : _sources(std::move(sources))
{
    const int workers = WorkerCount();
    _lanes.reserve(size_t(workers));
    _lanes.push_back({.queue = PI_GetMediaQueue()});
    for (int worker = 1; worker < workers; ++worker) {
        _ownQueues.push_back(std::make_unique<Base::SerialQueue>("com.veskor.renderQueue"));
        _lanes.push_back({.queue = *_ownQueues.back()});
    }
}

Render::~Render()
{
    Shutdown();
}

bool Render::Initialize(long width, long height, double pixelAspect)
{
    if (IsInitialized())
        return false;

    // The first worker's stage is made here; the others' by their first jobs, so that they take memory only while
    // jobs run side by side.
    const AV::PixelSize size{int(width), int(height)};
    std::shared_ptr<TitleStage> stage;
    PI_GetMediaQueue().Sync([&] { stage = TitleStage::Create(nullptr, size, pixelAspect); });
    const RLock lock(_mutex);
    _size = size;
    _pixelAspect = pixelAspect;
    _lanes.front().stage = std::move(stage);
    return _lanes.front().stage != nullptr;
}

void Render::Shutdown()
{
    if (RLock lock(_mutex);
        std::ranges::none_of(_lanes, [](const Lane& lane) { return lane.stage || lane.worker != Worker::rsNoWork; })) {
        return;
    }

    CancelAllJobs();
    // This also lets each worker's last call go by.
    for (Lane& lane : _lanes) {
        lane.queue.Sync([&] {
            const RLock lock(_mutex);
            lane.stage = nullptr;
        });
    }
}

bool Render::IsInitialized() const
{
    const RLock lock(_mutex);
    return _lanes.front().stage != nullptr;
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
    job.videos = VideosOf(*job.clip);

    const RLock lock(_mutex);
    _jobs.push_back(std::move(job));
    WakeWorkers(lock);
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
        for (Lane& lane : _lanes) {
            if (lane.currentClip) {
                lane.isCancelled = true;
                WakeWorker(lane, lock);
            }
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
    for (Lane& lane : _lanes) {
        if (lane.worker == Worker::Parked)
            WakeWorker(lane, lock);
    }
}

const Render::Lane* Render::OldestJob(const RLock&) const
{
    const Lane* oldest = nullptr;
    for (const Lane& lane : _lanes) {
        if (lane.currentClip && (!oldest || lane.startOrder < oldest->startOrder))
            oldest = &lane;
    }
    return oldest;
}

std::shared_ptr<IClip> Render::GetCurrentJob()
{
    const RLock lock(_mutex);
    const Lane* lane = OldestJob(lock);
    return lane ? lane->currentClip : nullptr;
}

double Render::GetCurrentJobProgress()
{
    const RLock lock(_mutex);
    const Lane* lane = OldestJob(lock);
    return lane ? lane->progress : 0;
}

bool Render::HasJobs() const
{
    const RLock lock(_mutex);
    return !_jobs.empty() || OldestJob(lock) != nullptr;
}

bool Render::WaitForCompletion()
{
    KIV_ASSERT(std::ranges::none_of(_lanes, [](const Lane& lane) { return lane.queue.IsCurrent(); }));
    RLock lock(_mutex);
    _changed.wait(lock, [&] { return _jobs.empty() && OldestJob(lock) == nullptr; });
    return true;
}

void Render::FreeExtraMemory()
{
    const RLock lock(_mutex);
    for (const Lane& lane : _lanes) {
        if (lane.stage && !lane.currentClip)
            lane.stage->Compositor()->ReleaseExtraMemory(false);
    }
}

void Render::WakeWorkers(const RLock& lock)
{
    size_t unclaimed = _jobs.size();
    for (Lane& lane : _lanes) {
        if (unclaimed == 0)
            return;
        if (lane.worker == Worker::rsNoWork)
            WakeWorker(lane, lock);
        // A worker that has no job takes the next one when its call comes.
        if (!lane.currentClip)
            --unclaimed;
    }
}

void Render::WakeWorker(Lane& lane, const RLock&)
{
    if (std::exchange(lane.worker, Worker::Running) != Worker::Running)
        QueueWorkerCall(lane);
}

void Render::QueueWorkerCall(Lane& lane)
{
    lane.queue.Async([this, &lane] { Work(lane); });
}

void Render::Work(Lane& lane)
{
    RLock lock(_mutex);
    const bool isCancelled = lane.isCancelled;
    if (_isPaused && !isCancelled) {
        lane.worker = Worker::Parked;
        return;
    }
    lock.unlock();

    if (!lane.run && !StartNextJob(lane))
        return;
    if (!isCancelled)
        lane.run->Step();
    const double progress = lane.run->Progress();
    lock.lock();
    lane.progress = progress;
    lock.unlock();

    if (isCancelled || lane.run->GetState() == JobRun::rsJobFinished)
        EndJob(lane);
    else if (lane.run->GetState() != JobRun::rsWaitingForInputs)
        QueueWorkerCall(lane);
}

std::deque<RenderJob>::iterator Render::NextJob(const RLock& lock)
{
    int videos = 0;
    for (const Lane& lane : _lanes)
        videos += lane.currentClip ? lane.videos : 0;
    const bool isAlone = OldestJob(lock) == nullptr;
    return std::ranges::find_if(
        _jobs, [&](const RenderJob& job) { return isAlone || videos + job.videos <= kMostVideosAtOnce; });
}

bool Render::StartNextJob(Lane& lane)
{
    RLock lock(_mutex);
    const auto next = NextJob(lock);
    if (next == _jobs.end()) {
        PI_LOG(AREA_RMRENDER, LOG_DETAIL, "No work, exiting worker thread");
        lane.worker = Worker::rsNoWork;
        // A worker beside the first holds a stage only while jobs run side by side. It goes on this queue, whose GL
        // context it is, and not under the lock.
        std::shared_ptr<TitleStage> unused;
        if (&lane != &_lanes.front())
            unused = std::exchange(lane.stage, nullptr);
        lock.unlock();
        return false;
    }

    PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Starting job");
    RenderJob job = std::move(*next);
    _jobs.erase(next);
    lane.currentClip = job.clip;
    lane.videos = job.videos;
    lane.startOrder = _jobsStarted++;
    std::shared_ptr<TitleStage> stage = lane.stage;
    const bool isInitialized = _lanes.front().stage != nullptr;
    const AV::PixelSize size = _size;
    const double pixelAspect = _pixelAspect;
    lock.unlock();

    // Made on the worker's own queue, to which its GL context then belongs.
    if (!stage && isInitialized) {
        stage = TitleStage::Create(nullptr, size, pixelAspect);
        lock.lock();
        lane.stage = stage;
        lock.unlock();
    }
    lane.run = std::make_unique<JobRun>(std::move(job), std::move(stage), *_sources, lane.queue,
                                        [this, &lane] { QueueWorkerCall(lane); });
    return true;
}

void Render::EndJob(Lane& lane)
{
    RLock lock(_mutex);
    const bool wasCancelled = lane.isCancelled;
    lock.unlock();

    const RenderJobResult result = wasCancelled ? rjCancelled : lane.run->Finish();
    const RenderJobCallback callback = lane.run->Job().callback;
    const auto image = lane.run->Image();
    lane.run = nullptr;

    // Under the lock, whoever hears of the result finds the job gone, and whoever finds it gone has been told.
    lock.lock();
    if (std::exchange(lane.isCancelled, false))
        PI_LOG(AREA_RMRENDER, LOG_DETAIL, "Job Cancelled");
    else if (callback)
        callback(lane.currentClip, result, image);
    lane.currentClip = nullptr;
    lane.progress = 0;
    QueueWorkerCall(lane);
    // A job that had to wait for this one's videos may start beside the rest.
    WakeWorkers(lock);
    _changed.notify_all();
}

} // namespace RenderModel
