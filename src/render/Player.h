#pragma once

#include "base/Lifetime.h"
#include "base/Queue.h"
#include "render/IPlayer.h"
#include "render/PlayerInputs.h"

namespace RenderModel {

/// Follows the preview's time on the main thread, and loads, rebuilds and draws the scene found there on its queue.
/// Each kind of work has a count of its queued tasks, so that all but the last can stand down.
class Player final : public IPlayer {
public:
    explicit Player(std::shared_ptr<ISourceProvider> sources);
    ~Player() override;

    bool Initialize(std::shared_ptr<GLDrawable> layer, long width, long height, double pixelAspect, double fps,
                    std::shared_ptr<TimelineModel::ITimeline> timeline) override;
    void Shutdown() override;
    bool IsInitialized() const override { return _stage != nullptr; }
    void SetCurrentTime(TimelineModel::Time time) override;
    bool IsCurrentTimeIMG() const override;
    void RenderSample() override;
    void SetIsPlaying(bool playing) override;
    void SetIMGMode(IMGEngine::IMGModes mode) override;
    std::shared_ptr<IMGAdapter::IIMGInstance> GetIMGInstance() override;
    std::shared_ptr<Nemo::IInstance> GetNemoInstance() override;
    void ForceRebuild() override;
    void SetForceLiveIMG(bool live) override;
    void SetSpecificClip(std::shared_ptr<TimelineModel::IClip> clip) override;
    void ClearSpecificClip() override;
    void SetPlayerActivityCallback(ActivityCallback callback) override { _activity = std::move(callback); }
    void SetFrameFinishedCallback(FrameFinishedCallback callback) override { _frameFinished = std::move(callback); }
    std::shared_ptr<TimelineModel::IClip> GetLiveClip() const override;
    bool IsSceneLoaded() const override;
    void WaitForSceneLoad() override;
    void FreeExtraMemory() override;

private:
    using PLock = std::unique_lock<std::mutex>;
    using ClipPtr = std::shared_ptr<TimelineModel::IClip>;

    /// What the player shows while it is initialised.
    struct Showing {
        TimelineModel::Time time;
        ClipPtr currentClip; ///< The specific clip, or the one under the time.
        ClipPtr specificClip;
        ClipPtr loadedClip; ///< Whose scene is on the stage, or on its way there. Forgotten to force a load.
        bool isPlaying = false;
    };

    // Under the lock.
    void FollowTime();
    ClipPtr ClipAtCurrentTime() const;
    bool IsCurrentClipLive() const;
    void LoadIfNeeded();
    bool IsSceneSettled() const { return _pendingLoads == 0 && !_isLoading; }
    void ReportActivity(bool isBusy);

    // On the queue.
    void LoadScene();
    void RebuildScene();
    void Build(PLock& lock, const std::function<bool(TimelineModel::IClip&)>& buildNodes);
    void DrawFrame();

    void PostToMain(std::function<void()> task) const;

    const std::shared_ptr<ISourceProvider> _sources;

    // The main thread sets these two, while nothing runs on the queue.
    std::shared_ptr<TitleStage> _stage;
    std::shared_ptr<PlayerInputs> _inputs;

    // Main thread only.
    std::shared_ptr<TimelineModel::ITimeline> _timeline;
    ActivityCallback _activity;
    FrameFinishedCallback _frameFinished;

    /// Guards the members down to `_isBusy`. It is never held while the stage is at work.
    mutable std::mutex _mutex;
    Showing _showing;
    bool _forceLive = false;
    int _pendingLoads = 0;
    int _pendingRebuilds = 0;
    int _pendingFrames = 0;
    bool _isLoading = false; ///< A load or a rebuild is running.
    bool _isBusy = false;    ///< As last reported.
    std::condition_variable _sceneSettled;

    Base::Lifetime _lifetime;
    Base::SerialQueue _queue{"com.veskor.playerQueue"};
};

} // namespace RenderModel
