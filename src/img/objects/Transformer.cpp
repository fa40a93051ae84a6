#include "img/objects/Transformer.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

/// "FinalScaleX" drives "ScaleX".
std::string_view DrivenName(const Parameter& setting)
{
    constexpr std::string_view prefix = "Final";
    return std::string_view(setting.GetName()).substr(prefix.size());
}

} // namespace

void Transformer::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"FinalPositionX", FinalPositionX, 0.0, "slider,-40,40,0.01,-10,10,0.01", "Position"},
        {"FinalPositionY", FinalPositionY, 0.0, "slider,-40,40,0.01,-10,10,0.01", "Position"},
        {"FinalPositionZ", FinalPositionZ, 0.0, "slider,-100,100,0.01,-100,100,0.01", "Position"},
        {"FinalScaleX", FinalScaleX, 0.0, "slider,-8,8,0.01", "Scale"},
        {"FinalScaleY", FinalScaleY, 0.0, "slider,-8,8,0.01", "Scale"},
        {"FinalScaleZ", FinalScaleZ, 0.0, "slider,-8,8,0.01", "Scale"},
        {"FinalRotationX", FinalRotationX, 0.0, "slider,-3600,3600,1,-720,720,1", "Rotation"},
        {"FinalRotationY", FinalRotationY, 0.0, "slider,-3600,3600,1,-720,720,1", "Rotation"},
        {"FinalRotationZ", FinalRotationZ, 0.0, "slider,-3600,3600,1,-720,720,1", "Rotation"},
    });
    type.AllowParentConnection({"Transform", ctObjectToBehavior});
}

Transformer::Transformer(long objectID, const ObjectTypePtr& type)
    : Behavior(objectID, type)
{
    Parms()[ModifyParameters].SetValue(
        "PositionX;PositionY;PositionZ;ScaleX;ScaleY;ScaleZ;RotationX;RotationY;RotationZ");
}

bool Transformer::Prepare()
{
    if (HaveCalcValuesChanged()) {
        std::string names;
        for (long index = FinalPositionX; index <= FinalRotationZ; ++index) {
            if (!Parms()[index].IsCalcValueDefault())
                names.append(names.empty() ? "" : ";").append(DrivenName(Parms()[index]));
        }
        Parms()[ModifyParameters].SetValue(names);
    }
    return Behavior::Prepare();
}

bool Transformer::CalculateAffected(ParameterList& item)
{
    for (long index = FinalPositionX; index <= FinalRotationZ; ++index) {
        if (Parms()[index].IsCalcValueDefault())
            continue;

        Parameter& driven = item[DrivenName(Parms()[index])];
        const double value = driven.GetCalcValue().AsDouble();
        const double change = GetMultiRangePercent() * Setting(index).AsDouble();
        const bool isScale = index >= FinalScaleX && index <= FinalScaleZ;
        driven.SetCalcValue(isScale ? value * (1 + change) : value + change);
    }
    return true;
}

} // namespace IMGObjectsStandard
