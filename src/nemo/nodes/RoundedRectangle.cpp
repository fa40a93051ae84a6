#include "nemo/nodes/RoundedRectangle.h"

#include <algorithm>
#include <cmath>

using namespace Nemo;

namespace NemoNodesStandard {
namespace {

constexpr int kMaxSegmentCount = 20;
constexpr float kQuarterTurn = 1.5707964f;

/// The outline of a rounded rectangle, and the lines on which the centres of its corners lie.
struct Outline {
    Edges outer;
    Edges inner;
};

/// A quarter ellipse about `center` that fills the box from there to `end`.
struct Quarter {
    Float2 center;
    Float2 end;

    Float2 At(float angle) const
    {
        return {(end[0] - center[0]) * std::cos(angle) + center[0], (end[1] - center[1]) * std::sin(angle) + center[1]};
    }
};

Outline Inset(const Edges& outer, float x, float y)
{
    return {outer, {outer.left + x, outer.bottom + y, outer.right - x, outer.top - y}};
}

float ShareOf(float part, float whole)
{
    return whole != 0 ? part / whole : 0;
}

uint16_t AddVertex(PlaneMesh& mesh, Float2 position, Float2 coordinates)
{
    mesh.positions.push_back({position[0], position[1], 0});
    mesh.normals.push_back({0, 0, 1});
    mesh.texCoords.push_back(coordinates);
    return uint16_t(mesh.positions.size() - 1);
}

/// With `constantRim` the whole rim carries the coordinates of the box's far corner.
void AddCorner(PlaneMesh& mesh, const Quarter& place, const Quarter& coordinates, int segmentCount, bool constantRim)
{
    const bool clockwise = (place.end[0] < place.center[0]) != (place.end[1] < place.center[1]);
    const float step = kQuarterTurn / float(segmentCount);
    const uint16_t hub = AddVertex(mesh, place.center, coordinates.center);

    uint16_t previous = hub;
    for (int index = 0; index <= segmentCount; ++index) {
        const float angle = step * float(index);
        const uint16_t rim = AddVertex(mesh, place.At(angle), constantRim ? coordinates.end : coordinates.At(angle));
        if (index > 0)
            mesh.indices.insert(mesh.indices.end(), {hub, clockwise ? rim : previous, clockwise ? previous : rim});
        previous = rim;
    }
}

/// The centre, then the strips at the top, bottom, left and right. `along` is what the strips span lengthwise.
std::array<Edges, 5> RectanglesOf(const Outline& outline, const Edges& along)
{
    const auto& [outer, inner] = outline;
    return {{
        inner,
        {along.left, inner.top, along.right, outer.top},
        {along.left, outer.bottom, along.right, inner.bottom},
        {outer.left, along.bottom, inner.left, along.top},
        {inner.right, along.bottom, outer.right, along.top},
    }};
}

/// Counter-clockwise from the lower left.
std::array<Quarter, 4> CornersOf(const Outline& outline)
{
    const auto& [outer, inner] = outline;
    return {{
        {{inner.left, inner.bottom}, {outer.left, outer.bottom}},
        {{inner.right, inner.bottom}, {outer.right, outer.bottom}},
        {{inner.right, inner.top}, {outer.right, outer.top}},
        {{inner.left, inner.top}, {outer.left, outer.top}},
    }};
}

PlaneMesh Triangulate(const Outline& place, const Outline& coordinates, int segmentCount, bool edgeDistance)
{
    constexpr Edges middle = {0.5f, 0.5f, 0.5f, 0.5f};
    PlaneMesh mesh;

    const auto rectangles = RectanglesOf(place, place.inner);
    const auto rectangleCoordinates = RectanglesOf(coordinates, edgeDistance ? middle : coordinates.inner);
    for (size_t index = 0; index < rectangles.size(); ++index)
        AddRectangle(mesh, rectangles[index], rectangleCoordinates[index]);

    const auto corners = CornersOf(place);
    const auto cornerCoordinates = CornersOf(coordinates);
    for (size_t index = 0; index < corners.size(); ++index)
        AddCorner(mesh, corners[index], cornerCoordinates[index], segmentCount, edgeDistance);
    return mesh;
}

} // namespace

void AddRectangle(PlaneMesh& mesh, const Edges& place, const Edges& coordinates)
{
    const uint16_t lowerLeft = AddVertex(mesh, {place.left, place.bottom}, {coordinates.left, coordinates.bottom});
    const uint16_t lowerRight = AddVertex(mesh, {place.right, place.bottom}, {coordinates.right, coordinates.bottom});
    const uint16_t upperRight = AddVertex(mesh, {place.right, place.top}, {coordinates.right, coordinates.top});
    const uint16_t upperLeft = AddVertex(mesh, {place.left, place.top}, {coordinates.left, coordinates.top});
    mesh.indices.insert(mesh.indices.end(), {lowerLeft, upperRight, upperLeft, lowerLeft, lowerRight, upperRight});
}

PlaneMesh RoundedRectangle::Generate() const
{
    const float halfWidth = size[0] / 2 + border[0];
    const float halfHeight = size[1] / 2 + border[1];
    const Edges outer = {center[0] - halfWidth + crop.left, center[1] - halfHeight + crop.bottom,
                         center[0] + halfWidth - crop.right, center[1] + halfHeight - crop.top};
    const float radiusX = std::min(corner[0], std::max(0.0f, (outer.right - outer.left) / 2));
    const float radiusY = std::min(corner[1], std::max(0.0f, (outer.top - outer.bottom) / 2));

    const bool edgeDistance = coordinates == rcEdgeDistance;
    const float rim = ShareOf(radiusY, outer.top - outer.bottom);
    const Outline mapping = edgeDistance ? Inset({0, 0, 1, 1}, rim, rim)
                                         : Inset({crop.left, crop.bottom, 1 - crop.right, 1 - crop.top},
                                                 ShareOf(radiusX, 2 * halfWidth), ShareOf(radiusY, 2 * halfHeight));
    return Triangulate(Inset(outer, radiusX, radiusY), mapping, std::clamp(segmentCount, 1, kMaxSegmentCount),
                       edgeDistance);
}

} // namespace NemoNodesStandard
