#include "img/engine/Object.h"

#include "base/Assert.h"
#include "img/engine/GraphFactory.h"

namespace IMGEngine {
namespace {

struct Motion {
    std::string_view flag;
    std::string_view durationName;
};

constexpr Motion kMotions[] = {
    {"fHasMotionEnter", "EnterMotionDur"},
    {"fHasMotionExit", "ExitMotionDur"},
    {"fHasMotionEmphasis", "EmphasisMotionDur"},
};

/// Nothing stretches from a duration of 0.
double StretchRatio(double oldDuration, double newDuration)
{
    return oldDuration == 0 ? 1 : newDuration / oldDuration;
}

bool IsTrimmedAway(const ObjectTime& time, double oldDuration, double newDuration, TimeMode mode)
{
    if (mode == tmTrimTail)
        return newDuration < time.GetStart();
    return mode == tmTrimFront && newDuration < oldDuration && oldDuration - newDuration > time.GetEnd();
}

} // namespace

void Object::SetObjectTime(const ObjectTime& time)
{
    if (time == _objectTime)
        return;
    _objectTime = time;

    if (_hasDependents) {
        for (const ConnectionPtr& connection : _children.GetAll()) {
            if (const ObjectPtr child = connection->GetChildObject(); child->IsDependent())
                child->SetObjectTime(time);
        }
    }
    NotifyObservers(etObjectTimeChanged, GetThisPtr());
}

void Object::ScaleMotionDurations(double ratio)
{
    for (const auto& [flag, durationName] : kMotions) {
        if (_parameters[Flags].GetCalcValue().Contains(flag)) {
            Parameter& duration = _parameters[durationName];
            duration.SetValue(duration.GetCalcValue().AsDouble() * ratio);
        }
    }
}

bool Object::ChangeDuration(double oldDuration, double newDuration, TimeMode mode)
{
    if (oldDuration == newDuration || IsKindOf("RenderEngine"))
        return false;
    KIV_ASSERT(_graphFactory);

    const double ratio = StretchRatio(oldDuration, newDuration);
    ScaleMotionDurations(ratio);
    if (mode == tmNoChange)
        return false;

    if (IsTrimmedAway(_objectTime, oldDuration, newDuration, mode)) {
        _graphFactory->DestroyObject(GetThisPtr());
        return true;
    }
    if (mode == tmStretch)
        _objectTime.Scale(ratio);
    else if (mode == tmTrimFront)
        _objectTime.Shift(newDuration - oldDuration);

    if (_objectTime.GetStart() < 0)
        _objectTime.SetStart(0);
    if (_objectTime.GetEnd() > newDuration)
        _objectTime.SetEnd(newDuration);
    if (const double fps = _graphFactory->GetFPS(); fps != 0)
        SnapTime(1 / fps);
    return false;
}

bool Object::ChangeDurationInPlace(double oldDuration, double newDuration, TimeMode mode)
{
    if (oldDuration == newDuration || IsKindOf("RenderEngine") || mode == tmNoChange)
        return false;

    if (mode == tmStretch)
        _objectTime.SetEnd(_objectTime.GetStart() + _objectTime.GetDuration() * StretchRatio(oldDuration, newDuration));
    if (_objectTime.GetStart() < 0)
        _objectTime.SetStart(0);
    return false;
}

void Object::SnapTime(double) {}

bool Object::ChangeResolution(long, long, double, long, long, double, double)
{
    return false;
}

} // namespace IMGEngine
