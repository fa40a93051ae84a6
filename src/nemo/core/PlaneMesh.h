#pragma once

#include "nemo/core/Value.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Nemo {

/// An indexed triangle list, laid out as GPU buffers take it.
struct PlaneMesh {
    std::vector<Float3> positions;
    std::vector<Float3> normals;
    std::vector<Float2> texCoords;
    std::vector<uint16_t> indices;
};

/// The order in which the cells of a plane are drawn, which decides what lies on top when it is folded.
enum CellOrder : int32_t { coRowsUpwards, coColumnsRightwards, coColumnsLeftwards, coRowsDownwards };

/// The unit plane (-0.5 to 0.5) as a grid of n by n points, row by row from the bottom left; n is 2 to 256.
/// All triangles wind counter-clockwise.
PlaneMesh GenerateTesselatedPlane(int n, CellOrder order);

/// Smooth normals, one for each position; larger triangles weigh more. A point without area gets (0, 0, 1).
std::vector<Float3> GenerateNormals(std::span<const Float3> positions, std::span<const uint16_t> indices);

} // namespace Nemo
