#include "img/engine/CurveKey.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/ValueUtilities.h"

#include <algorithm>
#include <cmath>

namespace IMGEngine {
namespace {

constexpr double kTicksPerSecond = 100000;
constexpr std::array kControlAttributes{"C0", "C1", "C2", "C3"};

} // namespace

CurveKey::CurveKey(CurveKeyType type, double time, double value, double inX, double inY, double outX, double outY)
    : _type(type)
    , _value(value)
    , _controls{inX, inY, outX, outY}
{
    SetTime(time);
}

double CurveKey::GetTime() const
{
    return _timeL / kTicksPerSecond;
}

void CurveKey::SetTime(double time)
{
    // Negative times round towards zero (-1 s is -99999); stored animations depend on it.
    const double ticks = time * kTicksPerSecond + 0.5;
    _timeL = std::isnan(ticks) ? 0 : static_cast<int32_t>(std::clamp<double>(ticks, INT32_MIN, INT32_MAX));
}

void CurveKey::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction))
        item = ToElement();
    else
        Read(item);
}

ArchiveItem CurveKey::ToElement() const
{
    ArchiveItem item("imgCurveKey");
    item.AddAttribute("TimeL", _timeL);
    item.AddAttribute("Time", GetTime());
    item.AddAttribute("Value", _value);
    if (_cont)
        item.AddAttribute("Cont", true);

    if (_type != cktBezier) {
        item.AddAttribute("Type", ValueUtilities::EnumToString(_type, "CurveKeyType"));
        return item;
    }
    for (size_t i = 0; i < _controls.size(); ++i) {
        if (_controls[i] != 0)
            item.AddAttribute(kControlAttributes[i], _controls[i]);
    }
    return item;
}

void CurveKey::Read(const ArchiveItem& item)
{
    if (const auto type = ValueUtilities::FindEnum(item.GetAttributeAsString("Type"), "CurveKeyType"))
        _type = static_cast<CurveKeyType>(*type);

    // "Time" has only six digits.
    if (item.HasAttributeValue("TimeL"))
        _timeL = static_cast<int32_t>(item.GetAttributeAsLong("TimeL"));
    else
        SetTime(item.GetAttributeAsDouble("Time"));

    _value = item.GetAttributeAsDouble("Value");
    if (item.HasAttributeValue("Cont"))
        _cont = item.GetAttributeAsLong("Cont") != 0;

    if (_type == cktBezier) {
        for (size_t i = 0; i < _controls.size(); ++i)
            _controls[i] = item.GetAttributeAsDouble(kControlAttributes[i]);
    }
}

} // namespace IMGEngine
