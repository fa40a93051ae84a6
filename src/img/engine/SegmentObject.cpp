#include "img/engine/SegmentObject.h"

#include "base/Assert.h"

#include <algorithm>

namespace IMGEngine {
namespace {

void ClearHaveCalcValuesChangedSegments(const std::vector<SegmentPtr>& segments)
{
    for (const SegmentPtr& segment : segments) {
        segment->ClearHaveCalcValuesChanged();
        ClearHaveCalcValuesChangedSegments(segment->GetChildren());
    }
}

} // namespace

void SegmentObject::InitializeType(MyType& type)
{
    constexpr auto transient = usageInternal | usageNoStateSerialize;
    type.AddParameterTypes({
        {"ObjectColorRed", ObjectColorRed, -1.0, "color,usecheck", "Geometry"},
        {"ObjectColorGreen", ObjectColorGreen, -1.0, "", "Geometry", usageGrouped},
        {"ObjectColorBlue", ObjectColorBlue, -1.0, "", "Geometry", usageGrouped},
        {"ObjectColorAlpha", ObjectColorAlpha, -1.0, "slider,-1.0,1.0,0.001", "Geometry"},
        {"CustomVertices", CustomVertices, false, "", "", transient},
        {"CustomVerticesPerSegment", CustomVerticesPerSegment, false, "", "", transient},
        {"IsVectorArt", IsVectorArt, false, "", "", usageInternal},
        {"SegmentsChanged", SegmentsChanged, true, "", "", transient | usageNoFlags},
    });
}

SegmentObject::SegmentObject(long objectID, const ObjectTypePtr& type)
    : Transform(objectID, type)
{
    Parms()[LocalDepth].SetCalcValue(true);
}

void SegmentObject::AddDivision(const std::string& name)
{
    _divisions.push_back({name, {}});
    _divisionListsInvalid = true;
}

SegmentPtr SegmentObject::CreateSegment(long divisionIndex, bool isNull, const Box& box, long materialID,
                                        const ImageRect& fill, const ImageRect& shape)
{
    auto segment = std::make_shared<Segment>();
    segment->SetOwnerObject(this);

    const std::pair<long, Value> values[] = {
        {Segment::SegID, _nextSegID++},
        {Segment::DivisionIndex, divisionIndex},
        {Segment::IsNull, isNull},
        {Segment::SegmentX, box.x},
        {Segment::SegmentY, box.y},
        {Segment::SegmentWidth, box.width},
        {Segment::SegmentHeight, box.height},
        {Segment::MaterialID, materialID},
        {Segment::FillLeft, fill.left},
        {Segment::FillBottom, fill.bottom},
        {Segment::FillWidth, fill.width},
        {Segment::FillHeight, fill.height},
        {Segment::ShapeLeft, shape.left},
        {Segment::ShapeBottom, shape.bottom},
        {Segment::ShapeWidth, shape.width},
        {Segment::ShapeHeight, shape.height},
    };
    for (const auto& [index, value] : values)
        segment->Parms()[index].SetValue(value);

    Parms()[SegmentsChanged].SetValue(true);
    return segment;
}

bool SegmentObject::AddRootSegment(const SegmentPtr& segment)
{
    KIV_ASSERT(segment);
    _rootSegments.push_back(segment);
    _divisionListsInvalid = true;
    return true;
}

bool SegmentObject::ClearAllSegments(bool)
{
    // First, so that behaviours let go of the segments while these still exist.
    Parms()[SegmentsChanged].SetValue(true);

    for (DivisionData& division : _divisions)
        division.segments.clear();
    _rootSegments.clear();
    _nextSegID = 1;
    _divisionListsInvalid = true;
    return true;
}

SegmentPtr SegmentObject::GetRootSegment(long index) const
{
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_rootSegments.size()));
    return _rootSegments[index];
}

long SegmentObject::FindDivision(const std::string& name) const
{
    const auto division = std::ranges::find(_divisions, name, &DivisionData::name);
    return division != _divisions.end() ? division - _divisions.begin() : -1;
}

SegmentPtr SegmentObject::GetSegment(long divisionIndex, long index)
{
    if (index < 0 || index >= GetItemCount(divisionIndex))
        return nullptr;
    return _divisions[divisionIndex].segments[index];
}

SegmentPtr SegmentObject::GetSegment(long segID)
{
    UpdateDivisionLists();
    for (const DivisionData& division : _divisions) {
        for (const SegmentPtr& segment : division.segments) {
            if (segment->Parms()[Segment::SegID].GetValue().AsID() == segID)
                return segment;
        }
    }
    return nullptr;
}

std::string SegmentObject::GetDivisionName(long divisionIndex)
{
    return HasDivision(divisionIndex) ? _divisions[divisionIndex].name : "";
}

long SegmentObject::GetItemCount(long divisionIndex)
{
    UpdateDivisionLists();
    return HasDivision(divisionIndex) ? std::ssize(_divisions[divisionIndex].segments) : 0;
}

long SegmentObject::GetItemCount(const std::string& division)
{
    return GetItemCount(FindDivision(division));
}

ParameterList& SegmentObject::GetItem(long divisionIndex, long index)
{
    UpdateDivisionLists();
    KIV_ASSERT(divisionIndex >= 0 && divisionIndex < static_cast<long>(_divisions.size()));
    KIV_ASSERT(index >= 0 && index < static_cast<long>(_divisions[divisionIndex].segments.size()));
    return _divisions[divisionIndex].segments[index]->Parms();
}

ParameterList& SegmentObject::GetItem(const std::string& division, long index)
{
    static ParameterList empty;
    const long divisionIndex = FindDivision(division);
    return HasDivision(divisionIndex) ? GetItem(divisionIndex, index) : empty;
}

bool SegmentObject::PostProcess()
{
    if (HaveCalcValuesChanged())
        ClearHaveCalcValuesChangedSegments(_rootSegments);
    Transform::PostProcess();
    Parms()[SegmentsChanged].SetValue(false);
    return true;
}

bool SegmentObject::GetCustomVertexCount(long, long&, long&)
{
    return false;
}

bool SegmentObject::GetCustomVertexData(long, CustomVertexDataType, void*)
{
    return false;
}

void SegmentObject::UpdateDivisionLists()
{
    if (!_divisionListsInvalid)
        return;

    for (DivisionData& division : _divisions)
        division.segments.clear();
    for (const SegmentPtr& root : _rootSegments)
        UpdateSegmentAndChildren(root);
    _divisionListsInvalid = false;
}

void SegmentObject::UpdateSegmentAndChildren(const SegmentPtr& segment)
{
    const long divisionIndex = segment->Parms()[Segment::DivisionIndex].GetValue().AsLong();
    if (HasDivision(divisionIndex))
        _divisions[divisionIndex].segments.push_back(segment);
    for (const SegmentPtr& child : segment->GetChildren())
        UpdateSegmentAndChildren(child);
}

} // namespace IMGEngine
