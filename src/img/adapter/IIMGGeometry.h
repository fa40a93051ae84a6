#pragma once

#include "img/engine/Bounds.h"

namespace IMGAdapter {

using IMGEngine::Bounds;

/// Where the objects of an instance's scene lie in the frame.
class IIMGGeometry {
public:
    virtual ~IIMGGeometry() = default;

    /// Does nothing while the bounds are up to date.
    virtual void CalculateGeometryBounds() = 0;
    /// Always up to date. The whole frame for an object without bounds.
    virtual Bounds GetGeometryBounds(long objectID) = 0;
};

} // namespace IMGAdapter
