#include "img/objects/SphereSection.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void SphereSection::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"XCurvature", XCurvature, 0.0, "slider,-1,1,0.001", "SphereSection"},
        {"YCurvature", YCurvature, 0.0, "slider,-1,1,0.001", "SphereSection"},
        {"YCurveRadius", YCurveRadius, 1.0, "slider,0,1,0.001", "SphereSection"},
        {"SphereRows", SphereRows, 20, "slider,1,30,1", "SphereSection"},
        {"SphereCols", SphereCols, 20, "slider,1,30,1", "SphereSection"},
    });
}

SphereSection::SphereSection(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Sphere-Section");
    Parms()[Parameters3DServer].SetValue("XCurvature,fsxc,1,0,"
                                         "YCurvature,fsyc,1,0,"
                                         "YCurveRadius,fsyr,1,0,"
                                         "SphereRows,fsnr,1,0,"
                                         "SphereCols,fsnc,1,0");
    Parms()[NemoObject].SetValue("SphereSectionNode");
    Parms()[NemoParameters].SetValue("XCurvature,XCurve,1,0,0.25,"
                                     "YCurvature,YCurve,1,0,0.25,"
                                     "YCurveRadius,Radius,1,0,1,"
                                     "SphereRows,Rows,1,0,20,"
                                     "SphereCols,Columns,1,0,20");
}

} // namespace IMGObjectsStandard
