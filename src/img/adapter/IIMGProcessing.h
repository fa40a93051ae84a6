#pragma once

#include <memory>
#include <string>

namespace Nemo {
class IInstance;
class ISample;
class IScene;
} // namespace Nemo

namespace IMGAdapter {

/// Turns an instance's scene into nodes of the compositor, frame by frame.
///
///     AttachRenderNemo, ResourceBegin
///     for each frame: bind the inputs to a new sample, SetSampleRenderNemo, SetProcessTime, Process, render the sample
///     ResourceEnd, ReleaseRenderNemo
class IIMGProcessing {
public:
    virtual ~IIMGProcessing() = default;

    /// Binds the scene to an empty render scene, in place of any earlier one, and gives it its raster, frame rate and
    /// duration in seconds.
    virtual bool AttachRenderNemo(std::shared_ptr<Nemo::IInstance> instance, std::shared_ptr<Nemo::IScene> scene,
                                  long width, long height, double pixelAspect, double fps, double duration) = 0;
    /// Includes `ResourceEnd`. Both are harmless when nothing is attached.
    virtual void ReleaseRenderNemo() = 0;

    /// Builds the nodes. Each picture input gets an input node named by its `GetInputSourceRefID`.
    virtual bool ResourceBegin() = 0;
    virtual bool ResourceEnd() = 0;

    /// The sample that the next `Process` fills and lets go of. An input that it leaves unbound is transparent.
    virtual void SetSampleRenderNemo(std::shared_ptr<Nemo::ISample> sample) = 0;
    /// Seconds; kept between the scene's first and last frame.
    virtual void SetProcessTime(double time) = 0;
    /// Writes into the sample what has changed since the previous one, so every sample has to be rendered, in order.
    /// False when the nodes have to be rebuilt; the frame then shows what the old ones can.
    virtual bool Process() = 0;

    /// The scene's picture inputs: drop zones and image files.
    virtual long GetInputCount() = 0;
    /// The path of the input's picture, or of a placeholder for an empty drop zone, and the seconds it is shown for.
    virtual std::string GetInputData(long index, double& start, double& end) = 0;
    virtual std::string GetInputSourceRefID(long index) = 0;
    /// 0 when the input is not a drop zone.
    virtual long GetInputDropzone(long index) = 0;
};

} // namespace IMGAdapter
