#include "img/objects/Fader.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

/// Geometry, segment objects and segments each keep it at a position of their own.
constexpr char kOpacity[] = "ObjectColorAlpha";

} // namespace

void Fader::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"OpacityStart", OpacityStart, 1.0, "slider,0,1,0.001", "Fader"},
        {"OpacityEnd", OpacityEnd, 0.0, "slider,0,1,0.001", "Fader"},
    });
    type.AllowParentConnection({"Geometry", ctObjectToBehavior});
    type.AllowParentConnection({"SegmentObject", ctObjectToBehavior});
}

Fader::Fader(long objectID, const ObjectTypePtr& type)
    : Behavior(objectID, type)
{
    Parms()[ModifyParameters].SetValue(kOpacity);
}

bool Fader::CalculateAffected(ParameterList& item)
{
    const double start = Setting(OpacityStart).AsDouble();
    const double end = Setting(OpacityEnd).AsDouble();
    item[kOpacity].SetCalcValue(start + GetMultiRangePercent() * (end - start));
    return true;
}

} // namespace IMGObjectsStandard
