#include "img/titler/GroupLayer.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/IFixupCallback.h"
#include "img/engine/ITextLayer.h"
#include "img/titler/LayerUtilities.h"
#include "img/titler/ObserverGuard.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGObjectsStandard {

void GroupLayer::InitializeType(MyType& type)
{
    constexpr auto center = "slider,-400,400,0.001,-4,4,0.001";
    constexpr auto buttons =
        "None=dbNone,Normal=dbNormal,Thumbnail=dbThumbnail,Previous=dbPrevious,Next=dbNext,Root=dbRoot";
    type.AddParameterTypes({
        {"Expanded", Expanded, true, "checkbox", "GroupLayer State"},
        {"CreatedForButton", CreatedForButton, false, "", "", usageInternal},
        {"GroupWidth", GroupWidth, 1.0, "slider,0,2,0.01"},
        {"GroupHeight", GroupHeight, 1.0, "slider,0,2,0.01"},
        {"GroupCenterX", GroupCenterX, 0.0, center},
        {"GroupCenterY", GroupCenterY, 0.0, center},
        {"GroupPivotProcessed", GroupPivotProcessed, false, "checkbox", "", usageInternal | usageNoFlags},
        {"ButtonType", ButtonType, "dbNone", buttons, "DVDButton"},
        {"ButtonHighlight", ButtonHighlight, "dhBox", "Box=dhBox,Underline=dhUnderline,Shape=dhAlpha", "DVDButton"},
        {"MetaID", MetaID, "", "string", "DVDButton"},
        {"NavUp", NavUp, kNoID, "objectid,GroupLayer", "DVDButton"},
        {"NavDown", NavDown, kNoID, "objectid,GroupLayer", "DVDButton"},
        {"NavLeft", NavLeft, kNoID, "objectid,GroupLayer", "DVDButton"},
        {"NavRight", NavRight, kNoID, "objectid,GroupLayer", "DVDButton"},
        {"ButtonColor", ButtonColor, 3, "enumnumeric,ColorA,ColorB,ColorC,ColorD", "DVDButton"},
        {"ButtonDefault", ButtonDefault, false, "checkbox", "DVDButton"},
        {"ButtonAutoPlay", ButtonAutoPlay, false, "checkbox", "DVDButton"},
        {"DVDSimulate", DVDSimulate, "dsNormal", "Normal=dsNormal,Active=dsActive,Selected=dsSelect", "DVDButton"},
        {"ThumbnailRefID", ThumbnailRefID, kNoID, "refid", "DVDButton"},
    });
    type.GetParameterTypeForUpdate(Name)->SetUsage(usageNotifyOwner | usageInternal);
}

GroupLayer::GroupLayer(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("IMGNull");
    Parms()[NemoObject].SetValue("NullNode");
    Parms()[NemoParameters].SetValue("");
}

bool GroupLayer::Initialize(bool /*create*/)
{
    return true;
}

bool GroupLayer::SerializeFixup(IFixupCallback* fixup)
{
    FixUpObjectIDs(*this, {NavUp, NavDown, NavLeft, NavRight}, *fixup);
    Parameter& thumbnail = Parms()[ThumbnailRefID];
    thumbnail.SetValue(fixup->GetFixupRefID(thumbnail.GetValue().AsID()));
    return true;
}

bool GroupLayer::ObserverUpdate(EventType event, const ObjectPtr& /*sender*/, const ObjectPtr& source,
                                const std::string& parmName)
{
    if (event == etValueChanged && parmName == "Name") {
        UpdateLabels();
    } else if (event == etChildConnected) {
        source->AddObserver(GetThisPtr());
        RecalculateLifetimes();
    } else if (event == etChildDisconnected) {
        source->RemoveObserver(GetThisPtr());
        RecalculateLifetimes();
    } else if (event == etObjectTimeChanged && source.get() != this) {
        RecalculateLifetimes();
    }
    return true;
}

void GroupLayer::UpdateLabels()
{
    if (GetGraphFactory()->GetIMGMode() == imDefault || !Parms()[Flags].GetCalcValue().Contains(fDVDButtonGroup))
        return;

    for (const ObjectPtr& child : GetChildObjects(ctParentToChild)) {
        auto* label = child->FindInterface<ITextLayer>();
        if (label && child->Parms()[Flags].GetCalcValue().Contains(fDVDButtonLabel)) {
            const ObserverGuard guard(*child);
            label->ReplaceText(Parms()[Name].GetValue().AsString());
        }
    }
}

void GroupLayer::RecalculateLifetimes()
{
    const std::vector<ObjectPtr> children = GetChildObjects(ctParentToChild);
    if (children.empty())
        return;

    const ObjectTime old = GetObjectTime();
    ObjectTime span = children.front()->GetObjectTime();
    for (const ObjectPtr& child : children) {
        span.SetStart(std::min(span.GetStart(), child->GetObjectTime().GetStart()));
        span.SetEnd(std::max(span.GetEnd(), child->GetObjectTime().GetEnd()));
    }
    SetObjectTime(span);

    constexpr double kKeepDuration = -1;
    GraphFactory& factory = *GetGraphFactory();
    factory.ChangeMotionDuration(GetThisPtr(), "fMotionEnter", kKeepDuration, span.GetStart() - old.GetStart());
    factory.ChangeMotionDuration(GetThisPtr(), "fMotionExit", kKeepDuration, span.GetEnd() - old.GetEnd());
    factory.ChangeMotionDuration(GetThisPtr(), "fMotionEmphasis", span.GetDuration(), span.GetStart() - old.GetStart());
}

} // namespace IMGObjectsStandard
