#pragma once

#include "img/adapter/IIMGGeometry.h"
#include "img/adapter/SceneGraph.h"

namespace IMGAdapter {

/// Reads a graph's table of bounds.
class IMGGeometry final : public SceneGraphView<IIMGGeometry> {
public:
    using SceneGraphView::SceneGraphView;

    void CalculateGeometryBounds() override;
    Bounds GetGeometryBounds(long objectID) override;
};

} // namespace IMGAdapter
