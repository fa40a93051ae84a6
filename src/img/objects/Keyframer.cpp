#include "img/objects/Keyframer.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/ValueUtilities.h"

#include <cmath>
#include <functional>

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kCurveList[] = "imgTimeCurveList";
constexpr double kCutKeyHandle = 0.33;

/// Where a shrinking scene cuts keys away, a key at the cut holds the value that the curve had there.
enum class Cut { Plain, HoldsValue };

/// Keeps the keys from `from` to `to`, each at the time that `newTime` gives for its present one.
template <class Mapping>
void Retime(TimeCurve& curve, const Mapping& newTime, double from = -INFINITY, double to = INFINITY,
            Cut cut = Cut::Plain)
{
    TimeCurve retimed(curve.GetName(), curve.GetPreBehavior(), curve.GetPostBehavior());

    const auto addCutKey = [&](double time) {
        const double value = curve.CalculateValue(time, 0, TimeCurve::kNoBound, TimeCurve::kNoBound, 0);
        retimed.SetKey({cktBezier, newTime(time), value, kCutKeyHandle, 0, kCutKeyHandle, 0});
    };
    const std::vector<CurveKey>& keys = curve.GetKeys();
    if (cut == Cut::HoldsValue && !keys.empty() && keys.front().GetTime() < from)
        addCutKey(from);
    if (cut == Cut::HoldsValue && !keys.empty() && keys.back().GetTime() > to)
        addCutKey(to);

    for (CurveKey key : keys) {
        if (key.GetTime() < from || key.GetTime() > to)
            continue;
        // Converting a negative time anew would move the key by a tick.
        if (const double time = newTime(key.GetTime()); time != key.GetTime())
            key.SetTime(time);
        retimed.SetKey(key);
    }
    curve = std::move(retimed);
}

void Stretch(TimeCurve& curve, double origin, double oldDuration, double newDuration)
{
    if (oldDuration != 0)
        Retime(curve, [&](double time) { return origin + (time - origin) * newDuration / oldDuration; });
}

/// A trim drops the keys beyond the new end, or before the cut, whichever way the scene changes; only a scene that
/// shrinks gets a key at the cut.
void FollowSceneDuration(TimeCurve& curve, double oldDuration, double newDuration, TimeMode mode)
{
    const double cut = oldDuration - newDuration;
    const Cut atCut = cut > 0 ? Cut::HoldsValue : Cut::Plain;
    if (mode == tmStretch)
        Stretch(curve, 0, oldDuration, newDuration);
    else if (mode == tmTrimTail)
        Retime(curve, std::identity(), -INFINITY, newDuration, atCut);
    else if (mode == tmTrimFront)
        Retime(
            curve, [&](double time) { return time - cut; }, cut, INFINITY, atCut);
}

} // namespace

void Keyframer::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"EditGrouped", EditGrouped, true, "checkbox", "Keyframer"},
        {"AdditiveMotion", AdditiveMotion, false, "checkbox", "Keyframer"},
    });
    DriveNamedParameters(type, usageReadOnly);
}

void* Keyframer::GetInterface(const std::string& name)
{
    return name == InterfaceName ? static_cast<ITimeCurve*>(this) : Behavior::GetInterface(name);
}

bool Keyframer::ChangeDuration(double oldDuration, double newDuration, TimeMode mode)
{
    if (oldDuration != newDuration) {
        for (auto& [name, curve] : _curves)
            FollowSceneDuration(curve, oldDuration, newDuration, mode);
    }
    // A trim may destroy the keyframer.
    const ObjectPtr keepAlive = GetThisPtr();
    return Behavior::ChangeDuration(oldDuration, newDuration, mode);
}

bool Keyframer::ChangeDurationInPlace(double oldDuration, double newDuration, TimeMode mode)
{
    if (oldDuration != newDuration && mode == tmStretch) {
        for (auto& [name, curve] : _curves)
            Stretch(curve, GetObjectTime().GetStart(), oldDuration, newDuration);
    }
    return Behavior::ChangeDurationInPlace(oldDuration, newDuration, mode);
}

void Keyframer::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    Behavior::Serialize(item, direction);
    if (IsWriting(direction)) {
        ArchiveItem& list = item.AddChild(ArchiveItem(kCurveList));
        for (auto& [name, curve] : _curves)
            curve.Serialize(list.AddChild({}), direction);
        return;
    }

    _curves.clear();
    for (ArchiveItem element : item.GetChild(kCurveList).Children()) {
        TimeCurve curve;
        curve.Serialize(element, direction);
        _curves[curve.GetName()] = curve;
    }
    RaiseMotionFlags(Setting(ModifyParameters).AsString());
}

bool Keyframer::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                               const std::string& parmName)
{
    if (event == etValueChanged && parmName == "ModifyParameters") {
        const std::string names = Parms()[ModifyParameters].GetValue().AsString();
        MatchCurvesToNames(names);
        RaiseMotionFlags(names);
    }
    return Behavior::ObserverUpdate(event, sender, source, parmName);
}

bool Keyframer::CalculateAffected(ParameterList& item)
{
    for (Parameter* parameter : GetModifiedParameters(item)) {
        const TimeCurve* curve = FindCurve(parameter->GetName());
        if (!curve)
            continue;

        const std::optional<double> value =
            curve->Sample(GetMultiRangeTime(), parameter->GetRangeMin(), parameter->GetRangeMax());
        const double present = parameter->GetCalcValue().AsDouble();
        if (_multiplicative)
            parameter->SetCalcValue(present * value.value_or(1));
        else if (_additive)
            parameter->SetCalcValue(present + value.value_or(0));
        else
            parameter->SetCalcValue(value.value_or(parameter->GetValue().AsDouble()));
    }
    return true;
}

void Keyframer::MatchCurvesToNames(const std::string& names)
{
    for (const std::string& name : ValueUtilities::SplitList(names))
        _curves.try_emplace(name, name, tcbConstant, tcbConstant);
    // A name that is part of a longer one keeps its curve.
    std::erase_if(_curves, [&](const auto& entry) { return names.find(entry.first) == std::string::npos; });
}

void Keyframer::RaiseMotionFlags(const std::string& names)
{
    if (!Setting(AdditiveMotion).AsBool())
        return;

    const auto mentions = [&](const char* word) { return names.find(word) != std::string::npos; };
    if (mentions("Scale"))
        _multiplicative = true;
    else if (mentions("Position") || mentions("Rotation"))
        _additive = true;
}

TimeCurve* Keyframer::FindCurve(const std::string& parmName)
{
    return HasTimeCurve(parmName) ? &_curves.at(parmName) : nullptr;
}

const TimeCurve* Keyframer::FindCurve(const std::string& parmName) const
{
    return HasTimeCurve(parmName) ? &_curves.at(parmName) : nullptr;
}

} // namespace IMGObjectsStandard
