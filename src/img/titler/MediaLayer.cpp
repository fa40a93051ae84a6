#include "img/titler/MediaLayer.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ImageProvider.h"
#include "img/titler/LayerUtilities.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {

void MediaLayer::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"FillImage", FillImage, kNoID, "objectid,ImageProvider,0", "Media", usageNotifyOwner | usageConstant},
        {"ShapeImage", ShapeImage, kNoID, "objectid,ImageProvider,0", "Media", usageNotifyOwner | usageConstant},
        {"Adjust43X", Adjust43X, 0.0, "", "", usageInternal},
    });
}

MediaLayer::MediaLayer(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Plane");
    Parms()[NemoObject].SetValue("PlaneNode");
    Parms()[NemoParameters].SetValue("");
}

bool MediaLayer::Initialize(bool create)
{
    const bool result = Geometry::Initialize(create);
    AdjustForNarrowScene(*this, Parms()[Adjust43X].GetValue().AsDouble());
    return result;
}

bool MediaLayer::DestroyDependents()
{
    for (const long index : {FillImage, ShapeImage}) {
        // Ids are reused, so a stale one may name anything.
        const ObjectPtr image = GetGraphFactory()->GetObjectByID(Parms()[index].GetValue().AsID());
        if (image && image->IsKindOf(ImageProvider::ClassName))
            GetGraphFactory()->DestroyObject(image);
    }
    return Object::DestroyDependents();
}

bool MediaLayer::SerializeFixup(IFixupCallback* fixup)
{
    FixUpObjectIDs(*this, {FillImage, ShapeImage}, *fixup);
    return true;
}

bool MediaLayer::ObserverUpdate(EventType event, const ObjectPtr& /*sender*/, const ObjectPtr& /*source*/,
                                const std::string& parmName)
{
    // Looked up each time: a read or an undo connects the material after the layer is initialised.
    const ObjectPtr material = event == etValueChanged ? FindChild(ctObjectToMaterial) : nullptr;
    if (material && parmName == "FillImage")
        material->Parms()["MainImage"].SetValue(Parms()[FillImage].GetCalcValue());
    else if (material && parmName == "ShapeImage")
        material->Parms()["ShapeImage"].SetValue(Parms()[ShapeImage].GetCalcValue());
    return true;
}

} // namespace IMGObjectsStandard
