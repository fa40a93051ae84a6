#include "img/engine/TimeCurve.h"

#include "img/engine/ArchiveItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace IMGEngine {
namespace {

constexpr double kWidestRange = 999999999;
constexpr double kTimeTolerance = 0.00001;
/// More halvings than a double has digits: steep handles may never come within the tolerance.
constexpr int kMaxBisections = 64;

double Cubic(double q0, double q1, double q2, double q3, double s)
{
    const double c = 3 * (q1 - q0);
    const double b = 3 * (q2 - q1) - c;
    const double a = q3 - q0 - c - b;
    return ((a * s + b) * s + c) * s + q0;
}

/// The change of value per second when going from `end` away from its neighbour, opposite to the handle between them.
double SlopeAway(const CurveKey& end, const CurveKey& neighbor, CurveKeyControl handleX, CurveKeyControl handleY)
{
    const double duration = std::abs(end.GetTime() - neighbor.GetTime());
    if (end.GetType() == cktLinear)
        return (end.GetValue() - neighbor.GetValue()) / duration;
    if (end.GetType() == cktBezier && end.GetControlValue(handleX) != 0)
        return -end.GetControlValue(handleY) / (duration * end.GetControlValue(handleX));
    return 0;
}

double Clamp(double value, double min, double max)
{
    if (min == 0 && max == 0)
        return std::clamp(value, -kWidestRange, kWidestRange);
    if (min != TimeCurve::kNoBound && value < min)
        return min;
    if (max != TimeCurve::kNoBound && value > max)
        return max;
    return value;
}

} // namespace

TimeCurve::TimeCurve(std::string name, TimeCurveBehavior pre, TimeCurveBehavior post)
    : _name(std::move(name))
    , _pre(pre)
    , _post(post)
{
}

std::vector<CurveKey>::const_iterator TimeCurve::FirstKeyFrom(long timeL) const
{
    return std::ranges::lower_bound(_keys, timeL, {}, &CurveKey::GetTimeL);
}

bool TimeCurve::HasKeyL(long timeL) const
{
    return std::ranges::binary_search(_keys, timeL, {}, &CurveKey::GetTimeL);
}

CurveKey TimeCurve::GetKey(long index) const
{
    return index >= 0 && index < GetKeyCount() ? _keys[static_cast<size_t>(index)] : CurveKey();
}

CurveKey TimeCurve::GetKeyL(long timeL) const
{
    return HasKeyL(timeL) ? *FirstKeyFrom(timeL) : CurveKey();
}

void TimeCurve::SetKey(const CurveKey& key)
{
    DeleteKey(key);
    _keys.insert(FirstKeyFrom(key.GetTimeL()), key);
}

void TimeCurve::DeleteKeyL(long timeL)
{
    if (HasKeyL(timeL))
        _keys.erase(FirstKeyFrom(timeL));
}

void TimeCurve::ShiftKeys(double offset)
{
    for (CurveKey key : std::exchange(_keys, {})) {
        key.SetTime(key.GetTime() + offset);
        if (!HasKeyL(key.GetTimeL()))
            SetKey(key);
    }
}

double TimeCurve::CalculateValue(double time, double defaultValue, double min, double max, double /*step*/) const
{
    return Sample(time, min, max).value_or(defaultValue);
}

std::optional<double> TimeCurve::Sample(double time, double min, double max) const
{
    if (_keys.empty())
        return std::nullopt;

    const std::optional<double> value = _keys.size() == 1 ? _keys.front().GetValue() : Evaluate(time);
    if (!value)
        return std::nullopt;
    return Clamp(*value, min, max);
}

std::optional<double> TimeCurve::Evaluate(double time) const
{
    const CurveKey& first = _keys.front();
    const CurveKey& last = _keys.back();
    Cycle cycle{time};

    if (cycle.time < first.GetTime()) {
        if (_pre == tcbDefault)
            return std::nullopt;
        if (_pre == tcbLinear)
            return first.GetValue() + OutgoingTangent(first, _keys[1]) * (first.GetTime() - cycle.time);
        cycle = MapOntoKeys(cycle.time, _pre);
    }
    if (cycle.time > last.GetTime()) {
        if (_post == tcbDefault)
            return std::nullopt;
        if (_post == tcbLinear)
            return last.GetValue() + IncomingTangent(_keys[_keys.size() - 2], last) * (cycle.time - last.GetTime());
        cycle = MapOntoKeys(cycle.time, _post);
    }

    const std::optional<double> value = Interpolate(cycle.time);
    if (!value)
        return std::nullopt;
    return *value + cycle.offset;
}

TimeCurve::Cycle TimeCurve::MapOntoKeys(double time, TimeCurveBehavior behavior) const
{
    const CurveKey& first = _keys.front();
    const CurveKey& last = _keys.back();
    const double period = last.GetTime() - first.GetTime();

    // The phase counts from time 0, not from the first key; stored animations depend on it.
    const double wrapped = first.GetTime() + time - period * std::floor(time / period);
    const double cycles = std::round((time - wrapped) / period);

    switch (behavior) {
    case tcbRepeat:
        return {wrapped};
    case tcbPingPong:
        return {std::fmod(cycles, 2) == 0 ? wrapped : period - wrapped};
    case tcbProgressive:
        return {wrapped, cycles * (last.GetValue() - first.GetValue())};
    default:
        return {time};
    }
}

std::optional<double> TimeCurve::Interpolate(double time) const
{
    const auto next = std::ranges::lower_bound(_keys, time, {}, &CurveKey::GetTime);
    if (next == _keys.end())
        return _keys.back().GetValue();
    if (next == _keys.begin() || next->GetTime() == time)
        return next->GetValue();

    const CurveKey& from = *std::prev(next);
    const CurveKey& to = *next;
    switch (to.GetType()) {
    case cktLinear:
        return from.GetValue()
               + (time - from.GetTime()) / (to.GetTime() - from.GetTime()) * (to.GetValue() - from.GetValue());
    case cktBezier:
        return CalculateBezier(from, to, time);
    case cktJump:
        return from.GetValue();
    }
    return std::nullopt;
}

double TimeCurve::OutgoingTangent(const CurveKey& first, const CurveKey& second)
{
    return SlopeAway(first, second, ckcOutX, ckcOutY);
}

double TimeCurve::IncomingTangent(const CurveKey& beforeLast, const CurveKey& last)
{
    return SlopeAway(last, beforeLast, ckcInX, ckcInY);
}

double TimeCurve::CalculateBezier(const CurveKey& from, const CurveKey& to, double time)
{
    // Only a Bezier key has a handle of its own; any other borrows one from the segment.
    const bool hasHandle = from.GetType() == cktBezier;
    const double outX = hasHandle ? from.GetControlValue(ckcOutX) : 1.0 / 3;
    const double outY = hasHandle ? from.GetControlValue(ckcOutY) : to.GetControlValue(ckcInY) / 3;
    const double duration = to.GetTime() - from.GetTime();

    double low = 0;
    double high = 1;
    const double s =
        CalcBezierTime(from.GetTime(), from.GetTime() + outX * duration,
                       to.GetTime() - to.GetControlValue(ckcInX) * duration, to.GetTime(), time, low, high);
    return Cubic(from.GetValue(), from.GetValue() + outY, to.GetValue() + to.GetControlValue(ckcInY), to.GetValue(), s);
}

double TimeCurve::CalcBezierTime(double x0, double x1, double x2, double x3, double time, double& low, double& high)
{
    for (int round = 1;; ++round) {
        const double s = low + (high - low) * 0.5;
        const double reached = Cubic(x0, x1, x2, x3, s);
        if (std::abs(time - reached) <= kTimeTolerance || round == kMaxBisections)
            return s;
        (reached <= time ? low : high) = s;
    }
}

void TimeCurve::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction)) {
        item.SetName("imgTimeCurve");
        item.AddAttribute("Name", _name);
        item.AddAttribute("Pre", static_cast<int32_t>(_pre));
        item.AddAttribute("Post", static_cast<int32_t>(_post));
        for (CurveKey& key : _keys)
            key.Serialize(item.AddChild({}), direction);
        return;
    }

    _name = item.GetAttributeAsString("Name");
    _pre = static_cast<TimeCurveBehavior>(item.GetAttributeAsLong("Pre"));
    _post = static_cast<TimeCurveBehavior>(item.GetAttributeAsLong("Post"));
    _keys.clear();
    for (ArchiveItem& child : item.Children()) {
        CurveKey key;
        key.Serialize(child, direction);
        SetKey(key);
    }
}

} // namespace IMGEngine
