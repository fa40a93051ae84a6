#include "img/engine/GraphFactory.h"

#include "img/engine/ITimeCurve.h"
#include "img/engine/ResDebug.h"
#include "img/engine/Traverser.h"
#include "img/engine/ValueUtilities.h"

#include <algorithm>

namespace IMGEngine {
namespace {

/// A behaviour belongs to a motion when its Flags hold the flag; the moving object keeps the motion's length.
struct Motion {
    const char* flag;
    const char* durationParameter;

    bool IsNamedIn(const std::string& kind) const { return kind.find(flag) != std::string::npos; }
};

constexpr Motion kMotions[] = {
    {"fMotionEnter", "EnterMotionDur"},
    {"fMotionExit", "ExitMotionDur"},
    {"fMotionEmphasis", "EmphasisMotionDur"},
};

bool HasFlag(const Object& behavior, std::string_view flag)
{
    return behavior.Parms()[Object::Flags].GetValue().Contains(flag);
}

/// The objects whose behaviours make up an object's motions: its materials, and then the object itself.
std::vector<ObjectPtr> MotionOwners(const ObjectPtr& object)
{
    std::vector<ObjectPtr> owners = object->GetChildObjects(ctObjectToMaterial);
    owners.push_back(object);
    return owners;
}

void ChangeMotionObjectDuration(Object& behavior, double oldDuration, double newDuration, double shift)
{
    if (newDuration >= 0 && oldDuration != 0 && oldDuration != newDuration)
        behavior.ChangeDurationInPlace(oldDuration, newDuration, tmStretch);
    if (shift == 0)
        return;

    ObjectTime time = behavior.GetObjectTime();
    time.Shift(shift);
    behavior.SetObjectTime(time);
    if (auto* curves = behavior.FindInterface<ITimeCurve>())
        curves->ShiftKeys(shift);
}

void SetFlagBelow(const ObjectPtr& root, std::string_view classOrder, long flagIndex, bool value)
{
    for (const ObjectPtr& object : Traverser(root, classOrder).GetProcessList())
        object->Parms()[flagIndex].SetValue(value);
}

void DumpObjectAndChildren(const Object& object, const Connection* connection, int depth)
{
    const ParameterList& parameters = object.Parms();
    const std::string connectionType =
        connection ? " (conntype=" + ValueUtilities::EnumToString(connection->GetType(), "ConnectionType") + ")" : "";
    IMG_TRACE(moduleEngine, topicObjectTree, "%*s%ld:(%s) refid=%ld type=%s start=%g end=%g flags=%s%s\n", 4 * depth,
              "", object.GetObjectID(), parameters[Object::Name].GetValue().AsString().c_str(),
              parameters[Object::SourceRefID].GetValue().AsID(), object.GetObjectType()->GetSimpleName().c_str(),
              object.GetObjectTime().GetStart(), object.GetObjectTime().GetEnd(),
              parameters[Object::Flags].GetCalcValue().AsString().c_str(), connectionType.c_str());

    for (const ConnectionPtr& child : object.Children().GetAll())
        DumpObjectAndChildren(*child->GetChildObject(), child.get(), depth + 1);
}

} // namespace

bool GraphFactory::ChangeMotionDuration(const ObjectPtr& object, const std::string& kind, double newDuration,
                                        double shift)
{
    const Motion* first = std::ranges::find_if(kMotions, [&](const Motion& motion) { return motion.IsNamedIn(kind); });
    if (first == std::end(kMotions))
        return false;

    const double oldDuration = object->Parms()[first->durationParameter].GetCalcValue().AsDouble();
    for (const ObjectPtr& owner : MotionOwners(object)) {
        for (const ObjectPtr& behavior : owner->GetChildObjects(ctObjectToBehavior)) {
            const auto isMeant = [&](const Motion& motion) {
                return motion.IsNamedIn(kind) && HasFlag(*behavior, motion.flag);
            };
            if (std::ranges::any_of(kMotions, isMeant))
                ChangeMotionObjectDuration(*behavior, oldDuration, newDuration, shift);
        }
    }
    return true;
}

bool GraphFactory::DeleteMotion(const ObjectPtr& object, const std::string& kind)
{
    for (const ObjectPtr& owner : MotionOwners(object)) {
        // Last first, so that an undo, which appends, brings them back in their order.
        const std::vector<ObjectPtr> behaviors = owner->GetChildObjects(ctObjectToBehavior);
        for (auto behavior = behaviors.rbegin(); behavior != behaviors.rend(); ++behavior) {
            if (HasFlag(**behavior, kind))
                DestroyObject(*behavior);
        }
    }
    return true;
}

bool GraphFactory::SetVisible(const ObjectPtr& object, bool visible)
{
    SetFlagBelow(object, "Transform,Material,Look,Detail", Object::Visible, visible);
    return true;
}

bool GraphFactory::SetLocked(const ObjectPtr& object, bool locked)
{
    SetFlagBelow(object, "Transform,Material", Object::Locked, locked);
    return true;
}

void GraphFactory::DumpObjectTree() const
{
    if (!_dumpsEnabled || !ResDebug::IsLogLevelActive(ResDebug::moduleEngine, ResDebug::topicObjectTree))
        return;

    IMG_TRACE(moduleEngine, topicObjectTree, "\n********** Dumping Object Tree **********\n");
    IMG_TRACE(moduleEngine, topicObjectTree,
              "GraphFactory duration=%g fps=%g currentTime=%g width=%ld height=%ld pixelAspect=%g naturalPosition=%d\n",
              _duration, _fps, _currentTime, _width, _height, _pixelAspect, _renderNaturalPosition);

    const bool scenesAreListedBelow = GetObjectCount("RenderMovraV2Nemo") > 0;
    for (const char* className : {"Render3DServer", "RenderMovraV2Nemo", "Scene"}) {
        for (const ObjectPtr& root : GetObjects(className)) {
            if (!scenesAreListedBelow || !root->GetFirstParent(ctRenderToScene))
                DumpObjectAndChildren(*root, nullptr, 0);
        }
    }
    IMG_TRACE(moduleEngine, topicObjectTree, "********** End of Object Tree **********\n\n");
}

} // namespace IMGEngine
