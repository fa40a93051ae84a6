#pragma once

#include "render/JobRun.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace RenderModel {

/// Keeps the queue of jobs, and workers that each take a job of their own a step further at each call. The first
/// works on the media queue; where there are cores enough, a second renders the next job beside it on a queue of its
/// own, since a job's frames are a chain of passes, each waiting for the one before, that keeps only half of eight
/// cores busy.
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
    double GetCurrentJobProgress() override;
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

    /// One worker, with a stage of its own. The members but `run` are guarded by `_mutex`.
    struct Lane {
        Base::Queue& queue;
        std::shared_ptr<TitleStage> stage; ///< Null unless initialised; made by the first job of any but the first.
        std::shared_ptr<TimelineModel::IClip> currentClip;
        uint64_t startOrder = 0; ///< Of the current job among all jobs started.
        Worker worker = Worker::rsNoWork;
        int videos = 0;           ///< Those of the current job.
        bool isCancelled = false; ///< Concerns the current job.
        double progress = 0;
        std::unique_ptr<JobRun> run; ///< The lane's queue only.
    };

    bool Submit(RenderJob job);
    /// Starts the workers that the queued jobs need: a job goes to a worker that has none, and one more is started
    /// only for a job that would otherwise wait.
    void WakeWorkers(const RLock&);
    void WakeWorker(Lane& lane, const RLock&);
    void QueueWorkerCall(Lane& lane);
    void Work(Lane& lane);
    bool StartNextJob(Lane& lane);
    void EndJob(Lane& lane);
    /// The lane whose job started first; null when none has one.
    const Lane* OldestJob(const RLock&) const;
    /// The first queued job that may start beside those under way; `_jobs.end()` when none may.
    std::deque<RenderJob>::iterator NextJob(const RLock&);

    const std::shared_ptr<ISourceProvider> _sources;

    /// Guards the members below and the lanes' own. It is held for a job's callback, but not while a frame is rendered.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<RenderJob> _jobs;
    std::vector<Lane> _lanes;
    AV::PixelSize _size;
    double _pixelAspect = 1;
    bool _isPaused = false;
    uint64_t _jobsStarted = 0;

    /// The queues of the workers beyond the first. Last, so that their threads end before what their calls use.
    std::vector<std::unique_ptr<Base::SerialQueue>> _ownQueues;
};

} // namespace RenderModel
