#pragma once

#include "img/engine/Enums.h"

#include <array>
#include <cstdint>

namespace IMGEngine {

class ArchiveItem;

/// One key of a `TimeCurve`. Its time is kept as "TimeL", a count of 0.00001 s, which also identifies it in its curve.
/// The default key is what a lookup answers when it finds nothing.
class CurveKey {
public:
    CurveKey() = default;
    CurveKey(CurveKeyType type, double time, double value, double inX, double inY, double outX, double outY);

    /// How the curve runs from the previous key to this one. A jump holds the previous value until the key's own time.
    CurveKeyType GetType() const { return _type; }
    void SetType(CurveKeyType type) { _type = type; }

    /// Seconds.
    double GetTime() const;
    void SetTime(double time);
    int32_t GetTimeL() const { return _timeL; }
    void SetTimeL(int32_t timeL) { _timeL = timeL; }

    double GetValue() const { return _value; }
    void SetValue(double value) { _value = value; }

    /// The Bezier handles: X is a fraction of the neighbouring segment's duration, Y an offset of the value.
    double GetControlValue(CurveKeyControl control) const { return _controls[control]; }
    void SetControlValue(CurveKeyControl control, double value) { _controls[control] = value; }

    /// Whether an editor moves both handles together; evaluation does not read it.
    bool GetCont() const { return _cont; }
    void SetCont(bool cont) { _cont = cont; }

    void Serialize(ArchiveItem& item, ArchiveDirection direction);
    /// The two directions of `Serialize`.
    ArchiveItem ToElement() const;
    void Read(const ArchiveItem& item);

    bool operator==(const CurveKey&) const = default;

private:
    CurveKeyType _type = cktBezier;
    int32_t _timeL = -1;
    double _value = -1;
    std::array<double, 4> _controls{};
    bool _cont = false;
};

} // namespace IMGEngine
