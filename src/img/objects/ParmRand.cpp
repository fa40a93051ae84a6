#include "img/objects/ParmRand.h"

#include "img/engine/GraphFactory.h"

#include <algorithm>
#include <cmath>

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr long kPeriodAtRest = 65536;

long PeriodOf(double frequency)
{
    return frequency > 0 ? static_cast<long>(std::min<double>(std::ceil(1 / frequency), INT32_MAX)) : kPeriodAtRest;
}

} // namespace

void ParmRand::InitializeType(MyType& type)
{
    constexpr auto modes = "enumstring,Add=amAdd,Subtract=amSub,Multiply=amMult,Add/Subtract=amAddSub";
    type.AddParameterTypes({
        {"Amount", Amount, 0.1, "slider,0,1,0.001", "ParmRand"},
        {"ApplyMode", ApplyMode, amAdd, modes, "ParmRand"},
        {"Freq", Freq, 0.5, "slider,0,1,0.001", "ParmRand"},
        {"Noise", Noise, 0.0, "slider,0,1,0.001", "ParmRand"},
        {"Seed", Seed, 0, "slider,0,65536,1", "ParmRand"},
    });
    DriveNamedParameters(type, usageNormal);
}

bool ParmRand::Initialize(bool create)
{
    for (const long index : {Amount, Freq, ApplyMode, Seed})
        Parms()[index].AddObserver(GetThisPtr());
    return Behavior::Initialize(create);
}

bool ParmRand::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                              const std::string& parmName)
{
    if (event == etValueChanged)
        _count = _period + 1;
    return Behavior::ObserverUpdate(event, sender, source, parmName);
}

bool ParmRand::CalculateAffected(ParameterList& item)
{
    const double offset = Walk();
    for (Parameter* parameter : GetModifiedParameters(item)) {
        const double min = parameter->GetRangeMin();
        const double max = parameter->GetRangeMax();
        const double value = parameter->GetValue().AsDouble() + offset * (max - min) * 0.5;
        parameter->SetCalcValue(value >= max ? max : std::max(min, value));
    }
    return true;
}

double ParmRand::Walk()
{
    RandomGenerator& random = GetGraphFactory()->GetRandomGenerator();
    const double frequency = Setting(Freq).AsDouble();
    const double progress = GetMultiRangePercent();
    _period = PeriodOf(frequency);

    if (progress == 0) {
        random.Seed(static_cast<int32_t>(Setting(Seed).AsLong()));
        _current = 0;
        _count = _period + 1;
    }
    // The walk overshoots each target by one step; stored animations depend on it.
    if (_count > _period) {
        _count = 0;
        _target = DrawTarget();
        _step = (_target - _current) * frequency;
    }
    if (progress >= 1)
        return _current;

    _current += _step;
    ++_count;
    return _current + _step * Setting(Noise).AsDouble() * (random.NextFraction() - 0.5) * 3;
}

double ParmRand::DrawTarget() const
{
    RandomGenerator& random = GetGraphFactory()->GetRandomGenerator();
    const double fraction = random.NextFraction();
    const double distance = fraction * Setting(Amount).AsDouble();
    const auto eitherWay = [&] { return random.Next() % 2 != 0 ? _current + distance : _current - distance; };

    // "amAddSub" comes first, as it contains "amAdd".
    const Value& mode = Setting(ApplyMode);
    if (mode.Contains(amAddSub))
        return eitherWay();
    if (mode.Contains(amSub))
        return _current - distance;
    if (mode.Contains(amMult))
        return _current == 0 ? eitherWay() : _current * fraction * 3;
    return mode.Contains(amAdd) ? _current + distance : _target;
}

} // namespace IMGObjectsStandard
