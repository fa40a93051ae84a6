#pragma once

#include "img/adapter/IIMGMouseFeedback.h"
#include "img/adapter/SceneGraph.h"

namespace IMGAdapter {

/// Tests points against a graph's table of bounds.
class IMGMouseFeedback final : public SceneGraphView<IIMGMouseFeedback> {
public:
    using SceneGraphView::SceneGraphView;

    IMGEngine::FeedbackResult MouseFeedback(double x, double y) override;
    long GetCount() override;
    long GetObject(long index) override;
};

} // namespace IMGAdapter
