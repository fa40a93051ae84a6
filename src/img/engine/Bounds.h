#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace IMGEngine {

/// Where an object or a letter lies in the view, which runs from (0, 0) at the top left to (1, 1).
/// The default is the whole view.
struct Bounds {
    struct Point {
        float x = 0;
        float y = 0;

        bool operator==(const Point&) const = default;
    };

    enum PointIndex {
        TopLeft,
        TopCenter,
        TopRight,
        MiddleLeft,
        Center,
        MiddleRight,
        BottomLeft,
        BottomCenter,
        BottomRight,
        PointCount
    };

    std::array<Point, PointCount> points{
        {{0, 0}, {0.5, 0}, {1, 0}, {0, 0.5}, {0.5, 0.5}, {1, 0.5}, {0, 1}, {0.5, 1}, {1, 1}}};
    Point pivot{0.5, 0.5};
    /// Where the user grabs the object to turn it.
    Point handle{0.5, 0.25};
    /// Whole degrees, counter-clockwise.
    int32_t angle = 0;

    /// The edges count as inside. A record without area contains no point.
    bool Contains(Point point) const;
    /// Touching counts as intersecting.
    bool Intersects(const Bounds& other) const;

    bool operator==(const Bounds&) const = default;
};

/// One visible object in the graph factory's table of bounds.
struct ObjectBounds {
    long objectID;
    Bounds bounds;
    /// One for each letter of a text layer.
    std::vector<Bounds> items;
};

} // namespace IMGEngine
