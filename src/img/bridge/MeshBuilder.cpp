#include "img/bridge/MeshBuilder.h"

#include "img/bridge/ObjectHandler.h"
#include "img/engine/Placement.h"

#include <cmath>
#include <limits>
#include <numbers>

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr double kHalfFieldOfView = 20 * std::numbers::pi / 180;
constexpr size_t kMostVertices = size_t{std::numeric_limits<uint16_t>::max()} + 1;
/// A shape's points span half of its box.
constexpr float kShapeScale = 2;

float Read(const Segment& segment, long index)
{
    return segment.Parms()[index].GetCalcValue().AsFloat();
}

bool HasPlacement(const Segment& segment)
{
    for (long index = Segment::PositionX; index <= Segment::PivotZ; ++index) {
        if (!segment.Parms()[index].IsCalcValueDefault())
            return true;
    }
    return false;
}

Mesh::Vector3 TransformPoint(const Mesh::Vector3& point, const Matrix& matrix)
{
    const auto column = [&](size_t index) {
        return point[0] * matrix[index] + point[1] * matrix[4 + index] + point[2] * matrix[8 + index]
               + matrix[12 + index];
    };
    return {column(0), column(1), column(2)};
}

/// Of the plane z = 0.
Mesh::Vector3 TransformNormal(const Matrix& matrix)
{
    const float length = std::hypot(matrix[8], matrix[9], matrix[10]);
    return length > 0 ? Mesh::Vector3{matrix[8] / length, matrix[9] / length, matrix[10] / length}
                      : Mesh::Vector3{0, 0, 1};
}

struct ImageRect {
    float left, bottom, width, height;

    Mesh::Vector2 At(const Mesh::Vector2& unit) const { return {left + unit[0] * width, bottom + unit[1] * height}; }
};

} // namespace

std::map<long, Mesh> MeshBuilder::Build(SegmentObject& object, double frameAspect)
{
    MeshBuilder builder(object, frameAspect);
    for (const SegmentPtr& root : object.GetRootSegments())
        builder.AddTree(*root, {}, {});
    return std::move(builder._meshes);
}

MeshBuilder::MeshBuilder(SegmentObject& object, double frameAspect)
    : _object(object)
    , _height(2 * std::tan(kHalfFieldOfView) * Calc(object, "Distance").AsDouble())
    , _width(_height * frameAspect)
    , _hasCustomVertices(Calc(object, "CustomVertices").AsBool())
{
}

void MeshBuilder::AddTree(const Segment& segment, Matrix transform, Color color)
{
    if (HasPlacement(segment))
        ApplyPlacement(segment, transform);
    color = color * Color::Read(segment.Parms(), "ObjectColor");

    if (!segment.Parms()[Segment::IsNull].GetCalcValue().AsBool() && color.alpha > 0)
        AddOutline(segment, transform, color);
    for (const SegmentPtr& child : segment.GetChildren())
        AddTree(*child, transform, color);
}

/// Centres are measured from the object's origin at every level, so the placement goes there and back.
void MeshBuilder::ApplyPlacement(const Segment& segment, Matrix& transform) const
{
    const double centerX = _width * Read(segment, Segment::SegmentX);
    const double centerY = _height * Read(segment, Segment::SegmentY);
    const Placement placement(segment.Parms());

    transform.Translate(centerX, centerY, 0);
    placement.Translate(transform, _width, _height);
    placement.Scale(transform);
    placement.Rotate(transform);
    placement.MovePivotToOrigin(transform, _width, _height);
    transform.Translate(-centerX, -centerY, 0);
}

const MeshBuilder::Outline& MeshBuilder::GetOutline(const Segment& segment)
{
    static const Outline quad{
        .indices = {0, 1, 2, 0, 2, 3},
        .points = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}},
        .imageCoordinates = {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        .curveCoordinates = {{0, 1}, {0, 1}, {0, 1}, {0, 1}},
    };
    if (!_hasCustomVertices)
        return quad;

    const long segID = segment.Parms()[Segment::SegID].GetCalcValue().AsLong();
    long vertexCount = 0;
    long indexCount = 0;
    _object.GetCustomVertexCount(segID, vertexCount, indexCount);

    const auto fetch = [&](auto& array, long count, SegmentObject::CustomVertexDataType kind) {
        array.assign(static_cast<size_t>(count), {});
        if (count > 0)
            _object.GetCustomVertexData(segID, kind, array.data());
    };
    fetch(_customOutline.indices, indexCount, SegmentObject::cvIndices);
    fetch(_customOutline.points, vertexCount, SegmentObject::cvPositions);
    fetch(_customOutline.imageCoordinates, vertexCount, SegmentObject::cvTexCoords);
    fetch(_customOutline.curveCoordinates, vertexCount, SegmentObject::cvSecondTexCoords);

    if (_object.IsKindOf("ShapeLayer")) {
        for (Mesh::Vector3& point : _customOutline.points) {
            point[0] *= kShapeScale * Calc(_object, "ShapeWidth").AsFloat();
            point[1] *= kShapeScale * Calc(_object, "ShapeHeight").AsFloat();
        }
    }
    return _customOutline;
}

void MeshBuilder::AddOutline(const Segment& segment, Matrix transform, const Color& color)
{
    const Outline& outline = GetOutline(segment);
    if (outline.indices.empty())
        return;

    Mesh& mesh = _meshes[segment.Parms()[Segment::MaterialID].GetCalcValue().AsID()];
    const size_t firstVertex = mesh.positions.size();
    if (firstVertex + outline.points.size() > kMostVertices)
        return;

    const auto read = [&](long index) { return Read(segment, index); };
    const ImageRect fill{read(Segment::FillLeft), read(Segment::FillBottom), read(Segment::FillWidth),
                         read(Segment::FillHeight)};
    const ImageRect shape{read(Segment::ShapeLeft), read(Segment::ShapeBottom), read(Segment::ShapeWidth),
                          read(Segment::ShapeHeight)};
    const Mesh::Vector3 normal = TransformNormal(transform);
    transform.Translate(_width * read(Segment::SegmentX), _height * read(Segment::SegmentY), 0);
    transform.Scale(_width * read(Segment::SegmentWidth), _height * read(Segment::SegmentHeight), 0);

    for (size_t vertex = 0; vertex < outline.points.size(); ++vertex) {
        mesh.positions.push_back(TransformPoint(outline.points[vertex], transform));
        mesh.normals.push_back(normal);
        mesh.fillCoordinates.push_back(fill.At(outline.imageCoordinates[vertex]));
        mesh.shapeCoordinates.push_back(shape.At(outline.imageCoordinates[vertex]));
        mesh.curveCoordinates.push_back(outline.curveCoordinates[vertex]);
        mesh.colors.push_back(color);
    }
    for (const uint16_t index : outline.indices)
        mesh.indices.push_back(static_cast<uint16_t>(firstVertex + index));
}

} // namespace IMGRenderNemo
