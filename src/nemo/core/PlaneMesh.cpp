#include "nemo/core/PlaneMesh.h"

#include "base/Assert.h"

#include <cmath>

namespace Nemo {
namespace {

constexpr Float3 kFacingCamera = {0, 0, 1};

void AddPoints(PlaneMesh& mesh, int n)
{
    const float step = 1.0f / (float(n) - 1.0f);
    float y = -0.5f;
    float v = 0;
    for (int row = 0; row < n; ++row, y += step, v += step) {
        float x = -0.5f;
        float u = 0;
        for (int column = 0; column < n; ++column, x += step, u += step) {
            mesh.positions.push_back({x, y, 0});
            mesh.texCoords.push_back({u, v});
        }
    }
    mesh.normals.assign(mesh.positions.size(), kFacingCamera);
}

/// The two triangles of the cell that comes `inner` places into the `outer` row or column.
std::array<int, 6> CellIndices(int n, CellOrder order, int outer, int inner)
{
    const int backwards = n - 2 - outer;
    switch (order) {
    case coRowsUpwards:
    case coColumnsRightwards: {
        const int v = order == coRowsUpwards ? outer * n + inner : inner * n + outer;
        return {v, v + 1, v + n, v + 1, v + n + 1, v + n};
    }
    case coColumnsLeftwards: {
        const int v = inner * n + backwards;
        return {v, v + 1, v + n + 1, v, v + n + 1, v + n};
    }
    default: {
        const int v = backwards * n + inner;
        return {v, v + n + 1, v + n, v, v + 1, v + n + 1};
    }
    }
}

/// As long as twice the triangle's area.
Float3 TriangleNormal(const Float3& p0, const Float3& p1, const Float3& p2)
{
    const Float3 a = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const Float3 b = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Float3 Normalized(const Float3& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return length > 0 ? Float3{v[0] / length, v[1] / length, v[2] / length} : kFacingCamera;
}

} // namespace

PlaneMesh GenerateTesselatedPlane(int n, CellOrder order)
{
    KIV_ASSERT(n >= 2 && n <= 256);

    PlaneMesh mesh;
    AddPoints(mesh, n);
    mesh.indices.reserve(size_t(6 * (n - 1) * (n - 1)));
    for (int outer = 0; outer < n - 1; ++outer) {
        for (int inner = 0; inner < n - 1; ++inner) {
            for (const int index : CellIndices(n, order, outer, inner))
                mesh.indices.push_back(uint16_t(index));
        }
    }
    return mesh;
}

std::vector<Float3> GenerateNormals(std::span<const Float3> positions, std::span<const uint16_t> indices)
{
    std::vector<Float3> normals(positions.size());
    for (; indices.size() >= 3; indices = indices.subspan(3)) {
        const Float3 normal = TriangleNormal(positions[indices[0]], positions[indices[1]], positions[indices[2]]);
        for (const uint16_t corner : indices.first(3)) {
            for (size_t axis = 0; axis < 3; ++axis)
                normals[corner][axis] += normal[axis];
        }
    }
    for (Float3& normal : normals)
        normal = Normalized(normal);
    return normals;
}

} // namespace Nemo
