#pragma once

#include "nemo/core/PlaneMesh.h"

namespace NemoNodesStandard {

/// The sides of a rectangle, in the plane or in a picture; y grows upwards.
struct Edges {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// Appends two counter-clockwise triangles that show `coordinates` at `place`.
void AddRectangle(Nemo::PlaneMesh& mesh, const Edges& place, const Edges& coordinates);

/// A cropped picture, or the frame around one, as a centre, four strips and four corner fans.
struct RoundedRectangle {
    enum Coordinates : int32_t {
        rcImage,        ///< Those of the cropped picture.
        rcEdgeDistance, ///< Half a unit from (0.5, 0.5) all along the outline, which is what the soft edge reads.
    };

    Nemo::Float2 center = {0, 0};
    Nemo::Float2 size = {1, 1};
    /// Cuts this share off the picture, and as many plane units off the rectangle, whatever its size.
    Edges crop = {};
    Nemo::Float2 border = {0, 0}; ///< Added on each side.
    Nemo::Float2 corner = {0, 0}; ///< The radii; at most half the width and height are used.
    Coordinates coordinates = rcImage;
    int segmentCount = 10; ///< For each corner, 1 to 20.

    /// All triangles wind counter-clockwise.
    Nemo::PlaneMesh Generate() const;
};

} // namespace NemoNodesStandard
