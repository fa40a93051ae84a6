#pragma once

#include "render/JobRun.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace RenderModel {

/// Keeps the queue of jobs, and a worker on the media queue that takes the current one a step further at each call.
class Render final : public IRender {
public:
    explicit Render(std::shared_ptr<ISourceProvider> sources);
    ~Render() override;

    bool Initialize(long width, long height, double pixelAspect) override;
    void Shutdown() override;
    bool IsInitialized() const override;
    bool SubmitJob(std::shared_ptr<TimelineModel::IClip> clip, std::shared_ptr<TimelineModel::ITimeline> timeline,
                   RenderJobCallback callback) override;
    bool SubmitImageJob(std::shared_ptr<TimelineModel::IClip> clip, TimelineModel::Time time,
                        std::shared_ptr<TimelineModel::ITimeline> timeline, RenderJobCallback callback) override;
    bool CancelJob(const std::shared_ptr<TimelineModel::IClip>& clip) override;
    bool CancelAllJobs() override;
    void Pause() override;
    void Resume() override;
    std::shared_ptr<TimelineModel::IClip> GetCurrentJob() override;
    double GetCurrentJobProgress() override { return _progress; }
    bool HasJobs() const override;
    bool WaitForCompletion() override;
    void FreeExtraMemory() override;

private:
    using RLock = std::unique_lock<std::mutex>;

    enum class Worker {
        rsNoWork,
        Running, ///< A call is queued or running, or will be when the job's inputs arrive.
        Parked,  ///< It has work, but met a pause.
    };

    bool Submit(RenderJob job);
    void WakeWorker(const RLock&);
    void QueueWorkerCall();
    void Work();
    bool StartNextJob();
    void EndJob();

    const std::shared_ptr<ISourceProvider> _sources;

    /// Guards the members down to `_isCancelled`. It is held for a job's callback, but not while a frame is rendered.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::shared_ptr<TitleStage> _stage; ///< Null unless initialised.
    std::deque<RenderJob> _jobs;
    std::shared_ptr<TimelineModel::IClip> _currentClip;
    Worker _worker = Worker::rsNoWork;
    bool _isPaused = false;
    bool _isCancelled = false; ///< Concerns the current job.

    std::atomic<double> _progress = 0;
    std::unique_ptr<JobRun> _run; ///< Media queue only.
};

} // namespace RenderModel
