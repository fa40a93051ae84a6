#include "img/objects/ParmOscillate.h"

#include <cmath>

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

/// From 0 to 1; the end of a cycle counts as 1, not as the next one's 0.
double CyclePosition(double progress, double phase, double speed)
{
    double position = progress + phase;
    if (position > 1)
        position -= 1;
    position *= speed;
    return position > 0 ? position - (std::ceil(position) - 1) : position - std::floor(position);
}

/// From -1 to 1.
double Wave(const Value& shape, double x)
{
    if (shape.Contains(ParmOscillate::wsSine))
        return std::sin(2 * x * 3.14159);
    if (shape.Contains(ParmOscillate::wsSquare))
        return x <= 0.5 ? 1 : -1;
    if (shape.Contains(ParmOscillate::wsTriangle))
        return x < 0.25 ? 4 * x : x < 0.75 ? 2 - 4 * x : 4 * x - 4;
    if (shape.Contains(ParmOscillate::wsSawtooth))
        return x < 0.5 ? 2 * x : 2 * x - 2;
    if (shape.Contains(ParmOscillate::wsRamp))
        return x < 0.5 ? -2 * x : 2 - 2 * x;
    return 0;
}

} // namespace

void ParmOscillate::InitializeType(MyType& type)
{
    constexpr auto shapes =
        "enumstring,Sine=wsSine,Square=wsSquare,Triangle=wsTriangle,Saw Tooth=wsSawtooth,Ramp=wsRamp";
    type.AddParameterTypes({
        {"ValueMin", ValueMin, 0.0, "slider,0,1,0.001", "ParmOscillate"},
        {"ValueMax", ValueMax, 1.0, "slider,0,1,0.001", "ParmOscillate"},
        {"WaveShape", WaveShape, wsSine, shapes, "ParmOscillate"},
        {"Phase", Phase, 0.0, "slider,0,1,0.001", "ParmOscillate"},
        {"Speed", Speed, 1.0, "slider,0,200,0.01", "ParmOscillate"},
    });
    DriveNamedParameters(type, usageNormal);
}

bool ParmOscillate::CalculateAffected(ParameterList& item)
{
    const double position = CyclePosition(GetMultiRangePercent(), Setting(Phase).AsDouble(), Setting(Speed).AsDouble());
    const double wave = Wave(Setting(WaveShape), position);
    const double fraction = std::lerp(Setting(ValueMin).AsDouble(), Setting(ValueMax).AsDouble(), (wave + 1) / 2);
    for (Parameter* parameter : GetModifiedParameters(item))
        parameter->SetCalcValue(std::lerp(parameter->GetRangeMin(), parameter->GetRangeMax(), fraction));
    return true;
}

} // namespace IMGObjectsStandard
