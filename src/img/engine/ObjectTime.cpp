#include "img/engine/ObjectTime.h"

#include "img/engine/ArchiveItem.h"

#include <algorithm>
#include <cmath>

namespace IMGEngine {
namespace {

bool IsSameTime(double a, double b)
{
    constexpr double kTolerance = 1e-5;
    return std::abs(a - b) < kTolerance;
}

} // namespace

ObjectTime::ObjectTime(double start, double end)
    : _start(start)
    , _end(std::max(end, start))
{
}

void ObjectTime::SetStart(double start)
{
    _start = start;
    _end = std::max(_end, start);
}

void ObjectTime::SetEnd(double end)
{
    _end = end;
    _start = std::min(_start, end);
}

void ObjectTime::Shift(double offset)
{
    _start += offset;
    _end += offset;
}

void ObjectTime::Scale(double factor)
{
    _start *= factor;
    _end *= factor;
}

bool ObjectTime::IsAlive(double time) const
{
    return (time >= _start || IsSameTime(time, _start)) && (time <= _end || IsSameTime(time, _end));
}

double ObjectTime::GetCurrentPercent(double time) const
{
    if (time < _start)
        return 0;
    if (time >= _end)
        return 1;
    return (time - _start) / GetDuration();
}

bool ObjectTime::operator==(const ObjectTime& other) const
{
    return IsSameTime(_start, other._start) && IsSameTime(_end, other._end);
}

void ObjectTime::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    if (IsWriting(direction)) {
        item.AddAttribute("Ver", kVersionInSeconds);
        item.AddAttribute("Start", _start);
        item.AddAttribute("End", _end);
    } else {
        _start = item.GetAttributeAsDouble("Start");
        _end = item.GetAttributeAsDouble("End");
    }
}

bool ObjectTime::IsLegacyElement(const ArchiveItem& item)
{
    return item.GetAttributeAsLong("Ver") < kVersionInSeconds;
}

} // namespace IMGEngine
