#include "img/objects/ParmRamp.h"

#include <cmath>

namespace IMGObjectsStandard {

using namespace IMGEngine;

void ParmRamp::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"ValueStart", ValueStart, 0.0, "slider,0,1,0.001", "ParmRamp"},
        {"ValueEnd", ValueEnd, 1.0, "slider,0,1,0.001", "ParmRamp"},
    });
    DriveNamedParameters(type, usageNormal);
}

bool ParmRamp::CalculateAffected(ParameterList& item)
{
    const double fraction =
        std::lerp(Setting(ValueStart).AsDouble(), Setting(ValueEnd).AsDouble(), GetMultiRangePercent());
    for (Parameter* parameter : GetModifiedParameters(item))
        parameter->SetCalcValue(std::lerp(parameter->GetRangeMin(), parameter->GetRangeMax(), fraction));
    return true;
}

} // namespace IMGObjectsStandard
