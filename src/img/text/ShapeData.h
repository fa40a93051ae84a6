#pragma once

#include <cstdint>
#include <vector>

namespace IMGEngine {

/// The triangles of one shape. The empty record means that there is no geometry.
struct ShapeData {
    int32_t vertexCount = 0;
    std::vector<float> positions;          ///< x, y and z of each vertex.
    std::vector<float> normals;            ///< Three a vertex.
    std::vector<float> textureCoordinates; ///< Two a vertex.
    std::vector<float> curveCoordinates;   ///< Two a vertex: the second texture coordinates.
    std::vector<float> colors;             ///< Red, green, blue and alpha of each vertex.
    int32_t indexCount = 0;
    std::vector<uint16_t> indices;
};

} // namespace IMGEngine
