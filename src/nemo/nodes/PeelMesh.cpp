#include "nemo/nodes/PeelMesh.h"

#include <algorithm>
#include <cmath>

using namespace Nemo;

namespace NemoNodesStandard {
namespace {

constexpr int32_t kMaxSubdivisions = 256; // Indices have 16 bits.
constexpr float kFullTurn = 360;
constexpr float kSpiralTightening = 0.01f;
constexpr float kHeightScale = 0.1f;

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

CellOrder OrderEndingAt(float direction)
{
    if (direction < 0)
        direction += kFullTurn;
    if (direction >= 45 && direction < 135)
        return coRowsUpwards;
    if (direction >= 135 && direction < 225)
        return coColumnsLeftwards;
    if (direction >= 225 && direction < 315)
        return coRowsDownwards;
    return coColumnsRightwards;
}

/// A point of the page seen from the side, measured from the curl line.
struct Profile {
    float forward;
    float height;
};

Profile CurlUp(const PeelShape& shape, float pastLine)
{
    const float radius = shape.radius;
    // Without a radius the page is past any arc at once.
    const float angle = radius != 0 ? pastLine / radius : Radians(kFullTurn);

    if (shape.curl >= kFullTurn) {
        const float shrinkage = (radius >= 0 ? pastLine : -pastLine) * kSpiralTightening;
        const float spiral = radius - shrinkage;
        return {spiral * std::sin(angle), shrinkage / 2 + spiral * (1 - std::cos(angle))};
    }

    const float arc = Radians(shape.curl);
    if (angle <= arc)
        return {radius * std::sin(angle), radius * (1 - std::cos(angle))};

    const float straight = pastLine - radius * arc;
    return {radius * std::sin(arc) + straight * std::cos(arc), radius * (1 - std::cos(arc)) - straight * std::sin(arc)};
}

} // namespace

PlaneMesh GeneratePeelMesh(const PeelShape& shape, uint32_t outputWidth)
{
    if (shape.subdivisions < 2)
        return {};
    PlaneMesh mesh =
        GenerateTesselatedPlane(std::min(shape.subdivisions, kMaxSubdivisions), OrderEndingAt(shape.direction));

    const float direction = Radians(std::fmod(shape.direction, kFullTurn));
    const float alongX = std::cos(direction);
    const float alongY = std::sin(direction);
    // At either end of its travel the line is clear of the page, roll and all.
    const float margin = std::numbers::sqrt2_v<float> * (2 * std::abs(shape.radius) + 1) / 1.4f;
    const float line = shape.position * margin * (std::abs(alongX) + std::abs(alongY)) / 2;
    const float pixel = 1 / float(outputWidth);

    for (auto& [x, y, z] : mesh.positions) {
        x -= pixel;
        y += pixel;
        const float pastLine = x * alongX + y * alongY - line;
        if (pastLine <= 0)
            continue;
        const Profile profile = CurlUp(shape, pastLine);
        x += (profile.forward - pastLine) * alongX;
        y += (profile.forward - pastLine) * alongY;
        z = profile.height * kHeightScale;
    }
    mesh.normals = GenerateNormals(mesh.positions, mesh.indices);
    return mesh;
}

} // namespace NemoNodesStandard
