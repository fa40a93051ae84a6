#pragma once

#include "base/TimeUtilities.h"

#include <cstdint>
#include <functional>
#include <memory>

class GLDrawable;

namespace IMGAdapter {
class IIMGInstance;
}
namespace IMGEngine {
enum IMGModes : int32_t;
}
namespace Nemo {
class IInstance;
}
namespace TimelineModel {
class IClip;
class ITimeline;
} // namespace TimelineModel

namespace RenderModel {

/// Draws title, montage and preset clips live into the preview. Main thread only: scenes are loaded and frames drawn
/// on a queue of the player's own, and of several that wait there only the last is.
class IPlayer {
public:
    /// Told true when a scene starts to load, and false after each frame or when the clip is left before one.
    using ActivityCallback = std::function<void(bool isBusy)>;
    using FrameFinishedCallback = std::function<void()>;

    virtual ~IPlayer() = default;

    /// Frames of `width` x `height` pixels will be presented on `layer`. Scenes run at 30 frames a second, whatever
    /// `fps` says. False when already initialised, or without usable GL.
    virtual bool Initialize(std::shared_ptr<GLDrawable> layer, long width, long height, double pixelAspect, double fps,
                            std::shared_ptr<TimelineModel::ITimeline> timeline) = 0;
    /// Waits for the work in progress. The callbacks and `SetForceLiveIMG` stay as they are.
    virtual void Shutdown() = 0;
    virtual bool IsInitialized() const = 0;

    /// Starts loading the scene of the clip at `time`, if that is to be drawn live. Draws nothing.
    virtual void SetCurrentTime(TimelineModel::Time time) = 0;
    /// Whether the current clip is a template without a rendered movie, or live drawing is forced.
    virtual bool IsCurrentTimeIMG() const = 0;
    /// Asks for the frame at the current time. It is drawn as soon as the scene and its pictures are there.
    virtual void RenderSample() = 0;
    /// While playing, a video input that has a frame keeps it.
    virtual void SetIsPlaying(bool playing) = 0;

    virtual void SetIMGMode(IMGEngine::IMGModes mode) = 0;
    /// The engine that holds the live scene, after `WaitForSceneLoad`. Edits show with the next `RenderSample`.
    /// Empty unless initialised.
    virtual std::shared_ptr<IMGAdapter::IIMGInstance> GetIMGInstance() = 0;
    virtual std::shared_ptr<Nemo::IInstance> GetNemoInstance() = 0;

    /// Reads the current clip's scene again, dropping edits that were not stored in the clip.
    virtual void ForceRebuild() = 0;
    /// Draws template clips live even when they have a rendered movie.
    virtual void SetForceLiveIMG(bool live) = 0;
    /// Shows this clip in place of the project's, from the next `SetCurrentTime`; times then count from its start.
    virtual void SetSpecificClip(std::shared_ptr<TimelineModel::IClip> clip) = 0;
    virtual void ClearSpecificClip() = 0;

    /// Both run on the main queue. One that has been replaced, also by an empty one, is never called again.
    virtual void SetPlayerActivityCallback(ActivityCallback callback) = 0;
    virtual void SetFrameFinishedCallback(FrameFinishedCallback callback) = 0;

    /// The clip whose scene is drawn live, or is being loaded for that; empty when there is none.
    virtual std::shared_ptr<TimelineModel::IClip> GetLiveClip() const = 0;
    virtual bool IsSceneLoaded() const = 0;
    /// For two seconds at most.
    virtual void WaitForSceneLoad() = 0;

    /// Does nothing while playing or loading.
    virtual void FreeExtraMemory() = 0;
};

} // namespace RenderModel
