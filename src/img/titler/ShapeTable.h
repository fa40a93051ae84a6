#pragma once

#include "img/text/ShapeData.h"

#include <cstdint>
#include <vector>

namespace IMGObjectsStandard {

/// The triangles of a plain shape that fills the unit square about the origin.
///
/// Each arc of a curved edge is one triangle: start, control point and end. Its curve coordinates are such that the
/// inside of the arc is where u * u <= v, which holds throughout all other triangles.
struct ShapeTable {
    struct CurvePoint {
        float u, v;
    };
    struct Vertex {
        float x, y;
        CurvePoint curve;
    };

    static ShapeTable Triangle();
    static ShapeTable Square();
    static ShapeTable Circle();
    static ShapeTable HorizontalPill();
    static ShapeTable VerticalPill();

    /// White, and facing the viewer. Texture coordinates are the scaled positions plus a half.
    IMGEngine::ShapeData AllocateAndFillShapeData(float scale) const;

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

} // namespace IMGObjectsStandard
