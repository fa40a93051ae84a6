#pragma once

#include "base/Queue.h"
#include "render/ClipRecipe.h"
#include "render/IRender.h"
#include "render/RenderSession.h"
#include "render/TitleStage.h"

namespace Nemo {
class ISample;
}

namespace RenderModel {

class ISourceProvider;

struct RenderJob {
    std::shared_ptr<TimelineModel::IClip> clip;
    std::shared_ptr<TimelineModel::ITimeline> timeline;
    RenderJobCallback callback;
    std::optional<TimelineModel::Time> imageTime; ///< Empty for a movie job.
    int videos = 0; ///< The videos that it reads, each with a decoder of its own, as the clip had them when submitted.
};

/// One job on its way through the frames of its clip. Its worker's queue only. It may be dropped while pictures are on
/// their way, whose deliveries then find their inputs gone.
class JobRun {
public:
    enum State { rsPrepareInputs = 1, rsWaitingForInputs, rsRenderSample, rsJobFinished };

    /// Loads the scene and creates the movie; without a stage the job fails. Deliveries are posted to `queue`, on which
    /// the run lives; `inputsArrived` is called there whenever the job stops waiting.
    JobRun(RenderJob job, std::shared_ptr<TitleStage> stage, ISourceProvider& sources, Base::Queue& queue,
           std::function<void()> inputsArrived);
    ~JobRun();

    const RenderJob& Job() const { return _job; }
    State GetState() const { return _state; }
    double Progress() const;

    /// Asks for the pictures of the next frame, or renders it when they are there.
    void Step();
    /// Completes the movie and gives it to the clip; for a job that has got to `rsJobFinished`.
    RenderJobResult Finish();
    /// The frame of an image job that succeeded.
    const std::shared_ptr<const AV::Bitmap>& Image() const { return _image; }

private:
    /// A video's next picture is read into the spare buffer while the current one is drawn, and they swap when it
    /// arrives. Owned by the run alone, so that a delivery that comes after the run has ended finds it gone.
    struct InputData {
        std::shared_ptr<TimelineModel::IMedia> media;
        bool still = false;
        std::shared_ptr<Nemo::IBuffer> buffer;
        std::shared_ptr<Nemo::IBuffer> spare; ///< Null for a photo.
        int64_t frameTime = -1;               ///< The source tick of the picture in the buffer.
        bool waiting = false;
        /// Whether the last frame drew its picture. A video that the scene hides, as a title hides the footage it is
        /// dropped on, is not read while it stays hidden.
        bool isShown = true;
    };

    bool Start();
    bool CreateInputs();
    void PrepareInputs();
    void RequestAhead();
    /// The source time that the frame at `frameTicks` of the timeline shows of the input.
    TimelineModel::Time Needed(const InputData& input, int64_t frameTicks) const;
    void Request(const std::shared_ptr<InputData>& input, TimelineModel::Time time, int64_t frameTicks);
    void SourceCallback(InputData& input, TimelineModel::Time actualTime);
    bool IsAnyInputWaiting() const;
    void RenderFrame();
    /// Answers the inputs whose pictures the frame showed out of date.
    std::vector<std::string> NoteShownInputs(const Nemo::ISample& sample);
    bool Deliver(const std::shared_ptr<Nemo::ISample>& sample);

    const RenderJob _job;
    const std::shared_ptr<TitleStage> _stage;
    ISourceProvider& _sources;
    Base::Queue& _queue;
    const std::function<void()> _inputsArrived;
    const std::optional<ClipRecipe> _recipe;

    std::map<std::string, std::shared_ptr<InputData>> _inputs; ///< By source reference.
    int _videoInputs = 0;
    int64_t _time = 0; ///< Of the next frame, in ticks.
    State _state = rsPrepareInputs;
    bool _ok = true;
    TitleStage::Inputs _redrawn; ///< The up-to-date pictures of a frame that is to be drawn again.

    std::string _moviePath;
    RenderSession _session;
    std::shared_ptr<const AV::Bitmap> _image;
};

} // namespace RenderModel
