#include "img/titler/ShapeTable.h"

#include <cstddef>
#include <utility>

namespace IMGObjectsStandard {
namespace {

constexpr ShapeTable::CurvePoint kStart{0, 0};
constexpr ShapeTable::CurvePoint kControl{0.5f, 0};
constexpr ShapeTable::CurvePoint kEnd{1, 1};
constexpr ShapeTable::CurvePoint kInside{0, 1};

/// A pill is a cap, its mirror image, and the square between them.
constexpr ShapeTable::Vertex kLeftCap[] = {
    {-0.25f, 0, kInside},          {-0.5f, 0, kStart},
    {-0.5f, -0.10355f, kControl},  {-0.426775f, -0.176775f, kEnd},
    {-0.35355f, -0.25f, kControl}, {-0.25f, -0.25f, kStart},
    {-0.25f, 0.25f, kStart},       {-0.35355f, 0.25f, kControl},
    {-0.426775f, 0.176775f, kEnd}, {-0.5f, 0.10355f, kControl},
};

} // namespace

// clang-format off

ShapeTable ShapeTable::Triangle()
{
    return {{{-0.5f, -0.5f, kInside}, {0.5f, -0.5f, kInside}, {0, 0.5f, kInside}}, {0, 1, 2}};
}

ShapeTable ShapeTable::Square()
{
    return {{{-0.5f, -0.5f, kInside}, {0.5f, -0.5f, kInside}, {0.5f, 0.5f, kInside}, {-0.5f, 0.5f, kInside}},
            {0, 1, 2,  0, 2, 3}};
}

ShapeTable ShapeTable::Circle()
{
    // A quarter in each row.
    constexpr float tangent = 0.2071f;
    constexpr float diagonal = 0.35355f;
    return {
        {
            {0, 0, kInside},
            {-0.5f, 0, kStart}, {-0.5f, -tangent, kControl}, {-diagonal, -diagonal, kEnd}, {-tangent, -0.5f, kControl},
            {0, -0.5f, kStart}, {tangent, -0.5f, kControl},  {diagonal, -diagonal, kEnd},  {0.5f, -tangent, kControl},
            {0.5f, 0, kStart},  {0.5f, tangent, kControl},   {diagonal, diagonal, kEnd},   {tangent, 0.5f, kControl},
            {0, 0.5f, kStart},  {-tangent, 0.5f, kControl},  {-diagonal, diagonal, kEnd},  {-0.5f, tangent, kControl},
        },
        {
            0, 3, 1,    0, 5, 3,    1, 2, 3,     3, 4, 5,
            0, 5, 7,    0, 7, 9,    5, 6, 7,     7, 8, 9,
            0, 9, 11,   0, 11, 13,  9, 10, 11,   11, 12, 13,
            0, 13, 15,  0, 15, 1,   13, 14, 15,  15, 16, 1,
        },
    };
}

ShapeTable ShapeTable::HorizontalPill()
{
    ShapeTable pill{
        {std::begin(kLeftCap), std::end(kLeftCap)},
        {
            0, 1, 3,     0, 3, 5,     0, 8, 1,     0, 6, 8,     1, 2, 3,     3, 4, 5,     6, 7, 8,     8, 9, 1,
            10, 11, 13,  10, 13, 15,  10, 18, 11,  10, 16, 18,  11, 12, 13,  13, 14, 15,  16, 17, 18,  18, 19, 11,
            20, 21, 22,  20, 22, 23,
        },
    };
    for (const Vertex& vertex : kLeftCap)
        pill.vertices.push_back({-vertex.x, vertex.y, vertex.curve});
    for (const Vertex& corner : Square().vertices)
        pill.vertices.push_back({corner.x / 2, corner.y / 2, kInside});
    return pill;
}

// clang-format on

ShapeTable ShapeTable::VerticalPill()
{
    ShapeTable pill = HorizontalPill();
    for (size_t i = 0; i < 2 * std::size(kLeftCap); ++i)
        std::swap(pill.vertices[i].x, pill.vertices[i].y);
    return pill;
}

IMGEngine::ShapeData ShapeTable::AllocateAndFillShapeData(float scale) const
{
    const auto append = [](std::vector<float>& array, std::initializer_list<float> components) {
        array.insert(array.end(), components);
    };

    IMGEngine::ShapeData shape;
    shape.vertexCount = int32_t(vertices.size());
    shape.indexCount = int32_t(indices.size());
    shape.indices = indices;
    for (const Vertex& vertex : vertices) {
        const float x = vertex.x * scale;
        const float y = vertex.y * scale;
        append(shape.positions, {x, y, 0});
        append(shape.normals, {0, 0, 1});
        append(shape.textureCoordinates, {x + 0.5f, y + 0.5f});
        append(shape.curveCoordinates, {vertex.curve.u, vertex.curve.v});
        append(shape.colors, {1, 1, 1, 1});
    }
    return shape;
}

} // namespace IMGObjectsStandard
