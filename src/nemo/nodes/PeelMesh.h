#pragma once

#include "nemo/core/PlaneMesh.h"

namespace NemoNodesStandard {

/// How a page of one by one is peeled.
struct PeelShape {
    float radius;         ///< Of the roll. A negative one curls away from the camera.
    float position;       ///< Of the curl line: 1 leaves the page flat, -1 has it curled off.
    float direction;      ///< In degrees, towards the edge that lifts first.
    float curl;           ///< The degrees around the roll after which the page runs straight; from 360 on, a spiral.
    int32_t subdivisions; ///< Points per side, of which at most 256 are used. Below 2 there is no page.

    bool operator==(const PeelShape&) const = default;
};

/// The page, with the triangles of the curled side last. Those that are turned over wind clockwise.
Nemo::PlaneMesh GeneratePeelMesh(const PeelShape& shape, uint32_t outputWidth);

} // namespace NemoNodesStandard
