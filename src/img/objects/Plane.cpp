#include "img/objects/Plane.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Plane::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"SmoothX", SmoothX, 0.0, "slider,0.0,1.0,0.001", "Plane", usageConstant},
        {"SmoothY", SmoothY, 0.0, "slider,0.0,1.0,0.001", "Plane"},
    });
}

Plane::Plane(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Plane");
    Parms()[Parameters3DServer].SetValue("SmoothX,smox,1,0,"
                                         "SmoothY,smoy,1,0");
    Parms()[NemoObject].SetValue("PlaneNode");
    Parms()[NemoParameters].SetValue("SmoothX,EdgeSmooth,1,0,0");
}

} // namespace IMGObjectsStandard
