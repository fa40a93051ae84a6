#include "img/objects/Swirl.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Swirl::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"InnerAngle", InnerAngle, 0, "slider,-1000,1000,1", "Swirl"},
        {"OuterAngle", OuterAngle, 0, "slider,-1000,1000,1", "Swirl"},
        {"SwirlSize", SwirlSize, 1.0, "slider,0.05,2.0,0.001", "Swirl"},
        {"SwirlX", SwirlX, 0.0, "slider,-2,2,0.001", "Swirl"},
        {"SwirlY", SwirlY, 0.0, "slider,-2,2,0.001", "Swirl"},
        {"Quality", Quality, 0.8, "slider,0,1,0.001", "Swirl"},
    });
}

Swirl::Swirl(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Swirl");
    Parms()[Parameters3DServer].SetValue("InnerAngle,fswi,1,0,"
                                         "OuterAngle,fswo,1,0,"
                                         "SwirlSize,fsws,1,0,"
                                         "SwirlX,fswx,1,0,"
                                         "SwirlY,fswy,1,0,"
                                         "Quality,fswq,1,0");
    Parms()[NemoObject].SetValue("SwirlNode");
    Parms()[NemoParameters].SetValue("InnerAngle,InnerSwirlAngle,1,0,0,"
                                     "OuterAngle,OuterSwirlAngle,1,0,0,"
                                     "SwirlSize,SwirlSize,1,0,2,"
                                     "SwirlX,XSwirlPosition,1,0,0,"
                                     "SwirlY,YSwirlPosition,1,0,0,"
                                     "Quality,Quality,1,0,0.8");
}

} // namespace IMGObjectsStandard
