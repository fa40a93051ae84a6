#pragma once

#include "img/adapter/IIMGProcessing.h"
#include "img/adapter/SceneGraph.h"

namespace IMGAdapter {

/// Drives the render object of a graph, and lists the pictures that it needs from outside.
class IMGProcessing final : public SceneGraphView<IIMGProcessing> {
public:
    using SceneGraphView::SceneGraphView;

    bool AttachRenderNemo(std::shared_ptr<Nemo::IInstance> instance, std::shared_ptr<Nemo::IScene> scene, long width,
                          long height, double pixelAspect, double fps, double duration) override;
    void ReleaseRenderNemo() override;
    bool ResourceBegin() override;
    bool ResourceEnd() override;

    void SetSampleRenderNemo(std::shared_ptr<Nemo::ISample> sample) override;
    void SetProcessTime(double time) override;
    bool Process() override;

    long GetInputCount() override;
    std::string GetInputData(long index, double& start, double& end) override;
    std::string GetInputSourceRefID(long index) override;
    long GetInputDropzone(long index) override;
};

} // namespace IMGAdapter
