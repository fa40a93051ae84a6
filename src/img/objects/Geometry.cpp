#include "img/objects/Geometry.h"

#include "img/objects/AspectChange.h"
#include "img/objects/Material.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Geometry::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Width", Width, 1.0, "slider,0.01,4.0,0.001", "Object", usageConstant},
        {"Height", Height, 1.0, "slider,0.01,4.0,0.001", "Object", usageConstant},
        {"ObjectColorRed", ObjectColorRed, -1.0, "color,usecheck", "Geometry", usageKeyGroup},
        {"ObjectColorGreen", ObjectColorGreen, -1.0, "", "Geometry", usageKeyGroup | usageGrouped},
        {"ObjectColorBlue", ObjectColorBlue, -1.0, "", "Geometry", usageKeyGroup | usageGrouped},
        {"ObjectColorAlpha", ObjectColorAlpha, -1.0, "slider,-1.0,1.0,0.001", "Geometry"},
        {"Object3DServer", Object3DServer, "Plane", "string", "", usageInternal | usageNoSerialize},
        {"Parameters3DServer", Parameters3DServer, "", "string", "", usageInternal | usageNoSerialize},
        {"Initial3DServer", Initial3DServer, "", "string", "", usageInternal | usageNoSerialize},
        {"AutoAdjustAspect", AutoAdjustAspect, false, "checkbox", "Special"},
        {"NemoObject", NemoObject, "PlaneNode", "string", "", usageInternal | usageNoSerialize},
        {"NemoParameters", NemoParameters, "", "string", "", usageInternal | usageNoSerialize},
        {"ForceLightUpdate", ForceLightUpdate, false, "", "", usageConstant | usageInternal | usageNoSerialize},
    });
}

bool Geometry::ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                                double newPixelAspect, double aspectChange)
{
    const bool changed = Object::ChangeResolution(oldWidth, oldHeight, oldPixelAspect, newWidth, newHeight,
                                                  newPixelAspect, aspectChange);
    if (!Parms()[AutoAdjustAspect].GetValue().AsBool() || !IsAspectChanged(aspectChange))
        return changed;

    Parms()[Width].SetValue(Parms()[Width].GetValue().AsDouble() / aspectChange);
    return true;
}

bool Geometry::Initialize(bool create)
{
    if (create)
        Material::CreateDependentOf(*this);
    SetHasDependents(true);
    return Object::Initialize(create);
}

bool Geometry::Process()
{
    if (HaveCalcValuesChanged()) {
        OverrideMaterialChannel(ObjectColorRed, Material::DiffuseColorRed);
        OverrideMaterialChannel(ObjectColorGreen, Material::DiffuseColorGreen);
        OverrideMaterialChannel(ObjectColorBlue, Material::DiffuseColorBlue);
        OverrideMaterialChannel(ObjectColorAlpha, Material::DiffuseColorAlpha);
    }
    return Object::Process();
}

void Geometry::OverrideMaterialChannel(long objectChannel, long materialChannel)
{
    if (!Parms()[objectChannel].IsCalcValueChanged())
        return;

    const double value = Parms()[objectChannel].GetCalcValue().AsDouble();
    for (const ObjectPtr& material : GetChildObjects(ctObjectToMaterial)) {
        // A document can connect anything this way.
        if (!material->IsKindOf(Material::ClassName))
            continue;

        Parameter& channel = material->Parms()[materialChannel];
        if (value >= 0)
            channel.SetCalcValue(value);
        else
            channel.ResetCalcValue();
    }
}

} // namespace IMGObjectsStandard
