#include "img/objects/IMGPlane.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void IMGPlane::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"FillPosX", FillPosX, 0.0, "slider,-100,100,0.001,-4,4,0.001", "IMGPlane"},
        {"FillWidth", FillWidth, 1.0, "slider,0,100,0.001,0.0,10.0,0.001", "IMGPlane"},
        {"FillPosY", FillPosY, 0.0, "slider,-100,100,0.001,-4,4,0.001", "IMGPlane"},
        {"FillHeight", FillHeight, 1.0, "slider,0,100,0.001,0.0,10.0,0.001", "IMGPlane"},
        {"ShapePosX", ShapePosX, 0.0, "slider,-100,100,0.001,-4,4,0.001", "IMGPlane"},
        {"ShapeWidth", ShapeWidth, 1.0, "slider,0,100,0.001,0.0,10.0,0.001", "IMGPlane"},
        {"ShapePosY", ShapePosY, 0.0, "slider,-100,100,0.001,-4,4,0.001", "IMGPlane"},
        {"ShapeHeight", ShapeHeight, 1.0, "slider,0,100,0.001,0.0,10,0.001", "IMGPlane"},
    });
}

IMGPlane::IMGPlane(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("IMGFillAndShape");
    Parms()[Parameters3DServer].SetValue("FillPosX,t0px,1,0,"
                                         "FillWidth,t0sx,1,0,"
                                         "FillPosY,t0py,1,0,"
                                         "FillHeight,t0sy,1,0,"
                                         "ShapePosX,t1px,1,0,"
                                         "ShapeWidth,t1sx,1,0,"
                                         "ShapePosY,t1py,1,0,"
                                         "ShapeHeight,t1sy,1,0");
}

} // namespace IMGObjectsStandard
