#include "img/adapter/IMGGeometry.h"

using namespace IMGEngine;

namespace IMGAdapter {

void IMGGeometry::CalculateGeometryBounds()
{
    _graph->Do([](GraphFactory& factory) { factory.CalculateBounds(); });
}

Bounds IMGGeometry::GetGeometryBounds(long objectID)
{
    return _graph->Ask(Bounds(), [&](GraphFactory& factory) {
        factory.CalculateBounds();
        return factory.GetBounds(objectID);
    });
}

} // namespace IMGAdapter
