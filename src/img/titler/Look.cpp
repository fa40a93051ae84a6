#include "img/titler/Look.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ITextLayer.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

bool UsesLook(Object& object, long lookID)
{
    if (object.IsKindOf("TextLayer"))
        return object.FindInterface<ITextLayer>()->IsLookIDInUse(lookID);
    return object.IsKindOf("ShapeLayer") && object.Parms()["LookID"].GetValue().AsID() == lookID;
}

} // namespace

void Look::InitializeType(MyType& type)
{
    type.AllowParentConnection({"Scene", ctSceneToLook});
}

ObjectPtr Look::Find(const GraphFactory& factory, long lookID)
{
    const ObjectPtr look = factory.GetObjectByID(lookID);
    return look && look->IsKindOf(ClassName) ? look : nullptr;
}

std::vector<ObjectPtr> Look::FindDetails(const GraphFactory& factory, long lookID)
{
    const ObjectPtr look = Find(factory, lookID);
    if (!look)
        return {};

    // A document can connect anything.
    std::vector<ObjectPtr> details = look->GetChildObjects(ctLookToDetail);
    std::erase_if(details, [](const ObjectPtr& child) { return !child->IsKindOf("Detail"); });
    return details;
}

void Look::NotifyUsers(const GraphFactory& factory, long lookID)
{
    const IMGModes mode = factory.GetIMGMode();
    if (mode != imEditLayers && mode != imEditLooks && mode != imEditFonts)
        return;

    for (const ObjectPtr& object : factory.GetObjects()) {
        if (UsesLook(*object, lookID))
            object->Parms()["DetailChanged"].SetValue(true);
    }
}

bool Look::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                          const std::string& parmName)
{
    if (event == etChildConnected || event == etChildDisconnected || event == etChildMoved)
        NotifyUsers(*GetGraphFactory(), GetObjectID());
    return Object::ObserverUpdate(event, sender, source, parmName);
}

} // namespace IMGObjectsStandard
