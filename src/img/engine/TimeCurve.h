#pragma once

#include "img/engine/CurveKey.h"

#include <optional>
#include <string>
#include <vector>

namespace IMGEngine {

/// Animates one numeric parameter over scene time: keys in time order, at most one for each TimeL.
class TimeCurve {
public:
    /// As a minimum or maximum of `CalculateValue`: do not clamp on that side.
    static constexpr double kNoBound = -1;

    TimeCurve() = default;
    TimeCurve(std::string name, TimeCurveBehavior pre, TimeCurveBehavior post);

    /// The name of the animated parameter.
    const std::string& GetName() const { return _name; }

    TimeCurveBehavior GetPreBehavior() const { return _pre; }
    void SetPreBehavior(TimeCurveBehavior behavior) { _pre = behavior; }
    TimeCurveBehavior GetPostBehavior() const { return _post; }
    void SetPostBehavior(TimeCurveBehavior behavior) { _post = behavior; }

    const std::vector<CurveKey>& GetKeys() const { return _keys; }
    long GetKeyCount() const { return std::ssize(_keys); }
    bool HasKeyL(long timeL) const;
    /// Both answer the default key when there is no such key.
    CurveKey GetKey(long index) const;
    CurveKey GetKeyL(long timeL) const;

    /// Replaces a key at the same time.
    void SetKey(const CurveKey& key);
    void DeleteKey(const CurveKey& key) { DeleteKeyL(key.GetTimeL()); }
    void DeleteKeyL(long timeL);
    /// Of two keys that land on one time, the earlier stays.
    void ShiftKeys(double offset);

    /// The value at `time`, or nothing where the curve leaves the parameter alone: without keys, and outside them
    /// with `tcbDefault`. A minimum and a maximum of 0 stand for a parameter without a range.
    std::optional<double> Sample(double time, double min, double max) const;
    /// `Sample`, with `defaultValue` (never clamped) in place of nothing. The step has no effect.
    double CalculateValue(double time, double defaultValue, double min, double max, double step) const;

    void Serialize(ArchiveItem& item, ArchiveDirection direction);

    /// The change of value per second on leaving the first key backwards.
    static double OutgoingTangent(const CurveKey& first, const CurveKey& second);
    /// The change of value per second on leaving the last key.
    static double IncomingTangent(const CurveKey& beforeLast, const CurveKey& last);
    static double CalculateBezier(const CurveKey& from, const CurveKey& to, double time);
    /// The parameter between `low` and `high` at which the cubic with these control times reaches `time`.
    static double CalcBezierTime(double x0, double x1, double x2, double x3, double time, double& low, double& high);

private:
    /// A time outside the keys mapped onto them, and what the cycles in between add to the value.
    struct Cycle {
        double time;
        double offset = 0;
    };

    std::vector<CurveKey>::const_iterator FirstKeyFrom(long timeL) const;
    std::optional<double> Evaluate(double time) const;
    Cycle MapOntoKeys(double time, TimeCurveBehavior behavior) const;
    std::optional<double> Interpolate(double time) const;

    std::string _name;
    TimeCurveBehavior _pre = tcbConstant;
    TimeCurveBehavior _post = tcbConstant;
    std::vector<CurveKey> _keys;
};

} // namespace IMGEngine
