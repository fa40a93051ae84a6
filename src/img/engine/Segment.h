#pragma once

#include "img/engine/ParameterList.h"

namespace IMGEngine {

class Segment;
class SegmentObject;
using SegmentPtr = std::shared_ptr<Segment>;

/// One node in the tree of pieces that a SegmentObject draws: a line, a letter, a shape, a cell of a video wall.
///
/// Its transform and colour parameters are named as an object's, so behaviours animate both alike. They have no
/// owner: whoever changes one also flags the object. Segments are never stored; their object builds them anew.
class Segment : public std::enable_shared_from_this<Segment> {
public:
    /// Set when the first segment is constructed. A colour component of -1 means that the segment sets none.
    static inline ParameterIndex SegID, DivisionIndex, IsNull, SegmentX, SegmentY, SegmentWidth, SegmentHeight,
        MaterialID, FillLeft, FillBottom, FillWidth, FillHeight, ShapeLeft, ShapeBottom, ShapeWidth, ShapeHeight,
        PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ, PivotX, PivotY,
        PivotZ, ObjectColorRed, ObjectColorGreen, ObjectColorBlue, ObjectColorAlpha, UniqueShapeIDUpper,
        UniqueShapeIDLower;

    /// For SegmentObject::CreateSegment.
    Segment();
    void SetOwnerObject(SegmentObject* owner) { _owner = owner; }

    /// Does not take the child out of any other list it is in.
    bool AddChild(const SegmentPtr& child);
    long GetChildCount() const { return std::ssize(_children); }
    SegmentPtr GetChild(long index) const;
    const std::vector<SegmentPtr>& GetChildren() const { return _children; }
    /// Null for a root segment.
    SegmentPtr GetParent() const { return _parent.lock(); }

    ParameterList& Parms() { return _parameters; }
    const ParameterList& Parms() const { return _parameters; }
    void ClearHaveCalcValuesChanged() { _parameters.SetHaveCalcValuesChanged(false); }

private:
    static const ParameterList& MasterParameterList();

    std::weak_ptr<Segment> _parent;
    SegmentObject* _owner = nullptr;
    std::vector<SegmentPtr> _children;
    ParameterList _parameters;
};

} // namespace IMGEngine
