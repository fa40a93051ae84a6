#pragma once

#include "img/bridge/Color.h"

#include <array>
#include <cstdint>
#include <vector>

namespace IMGRenderNemo {

/// Triangles in the arrays that a mesh node takes. All but `indices` have one entry for each vertex.
struct Mesh {
    using Vector2 = std::array<float, 2>;
    using Vector3 = std::array<float, 3>;

    std::vector<uint16_t> indices;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> fillCoordinates;
    std::vector<Vector2> shapeCoordinates;
    /// (u, v), where the outline is u² = v and the inside u² < v.
    std::vector<Vector2> curveCoordinates;
    std::vector<Color> colors;
};

} // namespace IMGRenderNemo
