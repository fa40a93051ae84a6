#include "img/objects/SineDecay.h"

#include <cmath>

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr double kHalfTurn = 3.14159265;
constexpr double kFullTurn = 6.2831853;

void Offset(Parameter& position, double distance)
{
    position.SetCalcValue(position.GetCalcValue().AsDouble() + distance);
}

} // namespace

void SineDecay::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Direction", Direction, 0.0, "slider,0,360", "SineDecay"},
        {"Frequency", Frequency, 1.0, "slider,1,20,1", "SineDecay"},
        {"MaxHeight", MaxHeight, 0.4, "slider,0,1,0.001", "SineDecay"},
        {"Decay", Decay, 0.0, "slider,0,1,0.001", "SineDecay"},
    });
    type.AllowParentConnection({"Transform", ctObjectToBehavior});
}

SineDecay::SineDecay(long objectID, const ObjectTypePtr& type)
    : Behavior(objectID, type)
{
    Parms()[ModifyParameters].SetValue("PositionX;PositionY");
}

bool SineDecay::CalculateAffected(ParameterList& item)
{
    const double progress = GetMultiRangePercent();
    const double amplitude = Setting(MaxHeight).AsDouble() * (1 - progress * Setting(Decay).AsDouble());
    const double swing = amplitude * std::sin(progress * kFullTurn * Setting(Frequency).AsDouble());
    const double angle = Setting(Direction).AsDouble() / 180 * kHalfTurn;

    Offset(item["PositionX"], -swing * std::sin(angle));
    Offset(item["PositionY"], swing * std::cos(angle));
    return true;
}

} // namespace IMGObjectsStandard
