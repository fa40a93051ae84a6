#include "img/engine/Segment.h"

#include "base/Assert.h"
#include "img/engine/ParameterTypeList.h"
#include "img/engine/SegmentObject.h"

namespace IMGEngine {

const ParameterList& Segment::MasterParameterList()
{
    static const ParameterTypeList parameterTypes({
        {"SegID", SegID, 0},
        {"DivisionIndex", DivisionIndex, 0},
        {"IsNull", IsNull, false},
        {"SegmentX", SegmentX, 0.0},
        {"SegmentY", SegmentY, 0.0},
        {"SegmentWidth", SegmentWidth, 1.0},
        {"SegmentHeight", SegmentHeight, 1.0},
        {"MaterialID", MaterialID, 0},
        {"FillLeft", FillLeft, 0.0},
        {"FillBottom", FillBottom, 0.0},
        {"FillWidth", FillWidth, 1.0},
        {"FillHeight", FillHeight, 1.0},
        {"ShapeLeft", ShapeLeft, 0.0},
        {"ShapeBottom", ShapeBottom, 0.0},
        {"ShapeWidth", ShapeWidth, 1.0},
        {"ShapeHeight", ShapeHeight, 1.0},
        {"PositionX", PositionX, 0.0},
        {"PositionY", PositionY, 0.0},
        {"PositionZ", PositionZ, 0.0},
        {"RotationX", RotationX, 0.0},
        {"RotationY", RotationY, 0.0},
        {"RotationZ", RotationZ, 0.0},
        {"ScaleX", ScaleX, 1.0},
        {"ScaleY", ScaleY, 1.0},
        {"ScaleZ", ScaleZ, 1.0},
        {"PivotX", PivotX, 0.0},
        {"PivotY", PivotY, 0.0},
        {"PivotZ", PivotZ, 0.0},
        {"ObjectColorRed", ObjectColorRed, -1.0},
        {"ObjectColorGreen", ObjectColorGreen, -1.0},
        {"ObjectColorBlue", ObjectColorBlue, -1.0},
        {"ObjectColorAlpha", ObjectColorAlpha, -1.0},
        {"UniqueShapeIDUpper", UniqueShapeIDUpper, Value::FromInt64(0)},
        {"UniqueShapeIDLower", UniqueShapeIDLower, Value::FromInt64(0)},
    });
    static const ParameterList masterParameterList = [] {
        ParameterList list;
        list.AddFromParameterTypeList(parameterTypes);
        return list;
    }();
    return masterParameterList;
}

Segment::Segment()
{
    _parameters.AddFromMasterList(MasterParameterList(), nullptr);
}

bool Segment::AddChild(const SegmentPtr& child)
{
    KIV_ASSERT(child);
    child->_parent = shared_from_this();
    _children.push_back(child);
    if (_owner)
        _owner->SetDivisionListsInvalid(true);
    return true;
}

SegmentPtr Segment::GetChild(long index) const
{
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_children.size()));
    return _children[index];
}

} // namespace IMGEngine
