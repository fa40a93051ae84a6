#include "img/titler/SegmentShapes.h"

#include <algorithm>
#include <span>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

std::span<const std::byte> BytesOf(const ShapeData& shape, SegmentObject::CustomVertexDataType kind)
{
    switch (kind) {
    case SegmentObject::cvIndices:
        return std::as_bytes(std::span(shape.indices));
    case SegmentObject::cvPositions:
        return std::as_bytes(std::span(shape.positions));
    case SegmentObject::cvNormals:
        return std::as_bytes(std::span(shape.normals));
    case SegmentObject::cvTexCoords:
    case SegmentObject::cvTexCoordsAlias:
        return std::as_bytes(std::span(shape.textureCoordinates));
    case SegmentObject::cvSecondTexCoords:
        return std::as_bytes(std::span(shape.curveCoordinates));
    case SegmentObject::cvColors:
        return std::as_bytes(std::span(shape.colors));
    }
    return {};
}

} // namespace

void SegmentShapes::SetShapeID(Segment& segment, ShapeID2 shapeID)
{
    segment.Parms()[Segment::UniqueShapeIDLower].SetValue(Value::FromInt64(int64_t(shapeID.first)));
    segment.Parms()[Segment::UniqueShapeIDUpper].SetValue(Value::FromInt64(int64_t(shapeID.second)));
}

void SegmentShapes::CopyVertexData(const ShapeData& shape, SegmentObject::CustomVertexDataType kind, void* destination)
{
    std::ranges::copy(BytesOf(shape, kind), static_cast<std::byte*>(destination));
}

ShapeID2 SegmentShapes::GetShapeID(SegmentObject& layer, long segID)
{
    if (segID == _customVertexSegment)
        return _customVertexShape;

    const SegmentPtr segment = layer.GetSegment(segID);
    if (!segment)
        return {};

    const auto word = [&](long index) { return uint64_t(segment->Parms()[index].GetCalcValue().AsInt64()); };
    _customVertexSegment = segID;
    _customVertexShape = {word(Segment::UniqueShapeIDLower), word(Segment::UniqueShapeIDUpper)};
    return _customVertexShape;
}

} // namespace IMGObjectsStandard
