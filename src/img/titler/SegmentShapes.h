#pragma once

#include "img/engine/SegmentObject.h"
#include "img/text/ShapeData.h"
#include "img/text/ShapeID2.h"

namespace IMGObjectsStandard {

/// Leads from the segments of one layer to their shapes. Vertex queries come in runs for one segment, so it remembers
/// the last answer.
class SegmentShapes {
public:
    static void SetShapeID(IMGEngine::Segment& segment, IMGEngine::ShapeID2 shapeID);
    /// Copies one array of the shape, or nothing for an unknown kind.
    static void CopyVertexData(const IMGEngine::ShapeData& shape, IMGEngine::SegmentObject::CustomVertexDataType kind,
                               void* destination);

    /// All zero for a segment that has no shape or does not exist.
    IMGEngine::ShapeID2 GetShapeID(IMGEngine::SegmentObject& layer, long segID);
    /// For when segment ids get new meanings.
    void Forget() { *this = {}; }

private:
    long _customVertexSegment = IMGEngine::kNoID;
    IMGEngine::ShapeID2 _customVertexShape;
};

} // namespace IMGObjectsStandard
