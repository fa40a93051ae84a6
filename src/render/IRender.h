#pragma once

#include "base/TimeUtilities.h"

#include <functional>
#include <memory>

namespace AV {
class Bitmap;
}
namespace TimelineModel {
class IClip;
class ITimeline;
} // namespace TimelineModel

namespace RenderModel {

enum RenderJobResult : int {
    rjCompleted = 0,
    rjCancelled = 1, ///< Never reported: a cancelled job makes no callback.
    rjError = 2,
};

/// Runs on a queue of the renderer's under its lock, so it must not call the renderer: post to the main queue.
/// `image` is the frame of an image job that completed, and null otherwise.
using RenderJobCallback = std::function<void(std::shared_ptr<TimelineModel::IClip> clip, RenderJobResult result,
                                             std::shared_ptr<const AV::Bitmap> image)>;

/// Renders title, montage and preset clips in the background, one frame for each turn that a job takes on its queue:
/// the media queue, and where there are cores enough a second queue that renders the next job side by side. Any thread
/// but those queues, for which several operations wait.
class IRender {
public:
    virtual ~IRender() = default;

    /// False when already initialised, or without usable GL. A submission does this by itself, at 1280 x 720.
    virtual bool Initialize(long width, long height, double pixelAspect) = 0;
    /// Cancels all jobs and frees what `Initialize` made.
    virtual void Shutdown() = 0;
    virtual bool IsInitialized() const = 0;

    /// Queues a job that writes the clip to a movie, which then becomes its render. The callback may be empty.
    /// Always true: failures are reported to the callback.
    virtual bool SubmitJob(std::shared_ptr<TimelineModel::IClip> clip,
                           std::shared_ptr<TimelineModel::ITimeline> timeline, RenderJobCallback callback) = 0;
    /// Queues a job that hands the callback the frame at `time`, counted from the clip's start.
    virtual bool SubmitImageJob(std::shared_ptr<TimelineModel::IClip> clip, TimelineModel::Time time,
                                std::shared_ptr<TimelineModel::ITimeline> timeline, RenderJobCallback callback) = 0;

    /// Removes the clip's queued jobs and tells whether there were any. The current job goes on.
    virtual bool CancelJob(const std::shared_ptr<TimelineModel::IClip>& clip) = 0;
    /// Empties the queue, stops the current job and waits for it to end.
    virtual bool CancelAllJobs() = 0;

    /// A second `Pause` blocks until someone resumes.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // These three never wait for a frame, so they can be polled.
    /// The job in progress that started first. Empty when none is, which is also the case between two jobs: see
    /// `HasJobs`.
    virtual std::shared_ptr<TimelineModel::IClip> GetCurrentJob() = 0;
    /// That job's, from 0 to 1; 0 without a job.
    virtual double GetCurrentJobProgress() = 0;
    /// Whether a job is in progress or queued.
    virtual bool HasJobs() const = 0;

    /// Blocks until there are no jobs.
    virtual bool WaitForCompletion() = 0;
    /// Does nothing during a job.
    virtual void FreeExtraMemory() = 0;
};

} // namespace RenderModel
