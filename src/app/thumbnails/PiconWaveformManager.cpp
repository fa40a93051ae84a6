#include "app/thumbnails/PiconWaveformManager.h"

#include "app/thumbnails/PiconWaveformRendering.h"
#include "base/Log.h"
#include "base/Queue.h"
#include "base/Text.h"

namespace {

/// Not the media queue, for which the main thread waits at times: a large photo's thumbnail takes many seconds.
Base::Queue& thumbnailQueue()
{
    static Base::SerialQueue queue("com.veskor.thumbnailQueue");
    return queue;
}

} // namespace

PiconWaveformManager::~PiconWaveformManager()
{
    stopRendering();
    // What is under way uses the library and the media folders, which must outlast it; stopped, it ends at once.
    thumbnailQueue().Sync([] {});
}

std::shared_ptr<const PiconWaveformResult>
PiconWaveformManager::GetPiconWaveform(const PiconWaveformRenderKey& key) const
{
    const auto found = _pool.find(generatePoolKey(key));
    return found != _pool.end() ? found->second : nullptr;
}

PiconWaveformManager::JobID PiconWaveformManager::RequestPiconWaveform(std::optional<PiconWaveformRenderKey> key,
                                                                       std::function<void()> completeBlock)
{
    if (!key)
        return 0;

    const JobID jobId = _nextJobId++;
    _pendingJobs.push_back({jobId, std::move(*key), std::move(completeBlock)});
    render();
    return jobId;
}

void PiconWaveformManager::stopRendering()
{
    _stop.request_stop();
    _pendingJobs.clear();
    _lifetime.Invalidate();
}

void PiconWaveformManager::CancelRenderRequest(JobID jobId)
{
    std::erase_if(_pendingJobs, [jobId](const PiconWaveformRenderJob& job) { return job.jobId == jobId; });
}

std::string PiconWaveformManager::generatePoolKey(const PiconWaveformRenderKey& key)
{
    if (key.type == PiconWaveformRenderKey::Thumbnail)
        return Base::Format("%s %d %f %d", key.assetURL.c_str(), key.type, key.position.Seconds(),
                            key.longestDimension);
    return Base::Format("%s %d", key.assetURL.c_str(), key.type);
}

void PiconWaveformManager::render()
{
    if (_runningJob || _pendingJobs.empty())
        return;
    _runningJob = std::move(_pendingJobs.front());
    _pendingJobs.pop_front();

    const bool isCached = GetPiconWaveform(_runningJob->key) != nullptr;
    const auto finish = _lifetime.Guard(std::bind_front(&PiconWaveformManager::finishRunningJob, this));
    thumbnailQueue().Async([key = _runningJob->key, isCached, finish, stop = _stop.get_token()] {
        Base::MainQueue().Async(
            [finish = finish, outcome = isCached ? PiconWaveformOutcome() : renderPiconWaveform(key, stop)]() mutable {
                finish(std::move(outcome));
            });
    });
}

void PiconWaveformManager::finishRunningJob(PiconWaveformOutcome outcome)
{
    reportFailure(_runningJob->key.assetURL, outcome.failure);
    if (outcome.result)
        _pool[generatePoolKey(_runningJob->key)] = std::make_shared<PiconWaveformResult>(std::move(*outcome.result));

    // The completion may still cancel the job that would start next.
    if (_runningJob->completeBlock)
        _runningJob->completeBlock();
    _runningJob.reset();
    render();
}

void PiconWaveformManager::reportFailure(const std::string& assetURL, const std::string& failure)
{
    if (failure.empty())
        _unreadable.erase(assetURL);
    else if (_unreadable.insert(assetURL).second)
        PI_LOG(AREA_UIPICONMANAGER, LOG_ERROR, "can't get image - %s", failure.c_str());
}
