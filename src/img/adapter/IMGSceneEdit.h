#pragma once

#include "img/adapter/IIMGSceneEdit.h"
#include "img/adapter/SceneGraph.h"

namespace IMGAdapter {

/// Reads and writes the scene of a graph as a document. The graph always has a scene, if only an empty one.
class IMGSceneEdit final : public SceneGraphView<IIMGSceneEdit> {
public:
    using SceneGraphView::SceneGraphView;

    long CreateSceneFromFile(const std::string& fileName) override;
    long CreateSceneFromString(const std::string& xml) override;
    std::string WriteSceneToString(const std::string& description) override;

    long GetObjectCount(const std::string& kind) override;
    long GetObject(const std::string& kind, long index) override;
    std::shared_ptr<IIMGObject> GetObjectByID(long objectID) override;
    long GetImageProvider(long objectID) override;

    double GetDuration() override;
    double GetCurrentTime() override;
    bool HaveResourceValuesChanged() override;
};

} // namespace IMGAdapter
