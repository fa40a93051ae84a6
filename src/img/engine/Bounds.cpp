#include "img/engine/Bounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace IMGEngine {
namespace {

using Point = Bounds::Point;
using Quad = std::array<Point, 4>;

Quad Corners(const Bounds& bounds)
{
    const auto& points = bounds.points;
    return {points[Bounds::TopLeft], points[Bounds::TopRight], points[Bounds::BottomRight], points[Bounds::BottomLeft]};
}

Point Edge(const Quad& quad, size_t corner)
{
    const Point next = quad[(corner + 1) % quad.size()];
    return {next.x - quad[corner].x, next.y - quad[corner].y};
}

/// The interval that the quad covers on an axis.
std::pair<float, float> Shadow(const Quad& quad, Point axis)
{
    const auto along = [&](size_t corner) { return quad[corner].x * axis.x + quad[corner].y * axis.y; };
    return std::minmax({along(0), along(1), along(2), along(3)});
}

/// Twice the quad's signed area.
float DoubleArea(const Quad& quad)
{
    float sum = 0;
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        const Point next = quad[(corner + 1) % quad.size()];
        sum += quad[corner].x * next.y - next.x * quad[corner].y;
    }
    return sum;
}

bool HasSeparatingEdge(const Quad& quad, const Quad& other)
{
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        const Point edge = Edge(quad, corner);
        const float length = std::hypot(edge.x, edge.y);
        if (length == 0)
            continue;

        const Point normal{-edge.y / length, edge.x / length};
        const auto [low, high] = Shadow(quad, normal);
        const auto [otherLow, otherHigh] = Shadow(other, normal);
        if (otherLow > high || low > otherHigh)
            return true;
    }
    return false;
}

} // namespace

bool Bounds::Contains(Point point) const
{
    // A mirrored object winds the other way round, so the point may lie on either side of all four edges.
    const Quad quad = Corners(*this);
    // Every point lies on no side of a quad without area, such as one whose corners coincide: it holds none.
    if (DoubleArea(quad) == 0)
        return false;

    bool allRight = true;
    bool allLeft = true;
    for (size_t corner = 0; corner < quad.size(); ++corner) {
        const Point edge = Edge(quad, corner);
        const float side = edge.x * (point.y - quad[corner].y) - edge.y * (point.x - quad[corner].x);
        allRight = allRight && side >= 0;
        allLeft = allLeft && side <= 0;
    }
    return allRight || allLeft;
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Quad a = Corners(*this);
    const Quad b = Corners(other);
    return !HasSeparatingEdge(a, b) && !HasSeparatingEdge(b, a);
}

} // namespace IMGEngine
