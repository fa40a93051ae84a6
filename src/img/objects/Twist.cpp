#include "img/objects/Twist.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Twist::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"TwistCenter", TwistCenter, 0.0, "slider,-3,3,0.001", "Twist"},
        {"TwistWidth", TwistWidth, 2.0, "slider,0.12,4.0,0.001", "Twist"},
        {"TwistLeft", TwistLeft, -180, "slider,-720,720,1", "Twist"},
        {"TwistRight", TwistRight, 0, "slider,-720,720,1", "Twist"},
        {"Quality", Quality, 0.8, "slider,0,1,0.001", "Twist"},
    });
}

Twist::Twist(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Twist");
    Parms()[Parameters3DServer].SetValue("TwistCenter,ftcr,1,0,"
                                         "TwistWidth,fttw,1,0,"
                                         "TwistLeft,ftlt,1,0,"
                                         "TwistRight,ftrt,1,0,"
                                         "Quality,ftqu,1,0");
    Parms()[NemoObject].SetValue("TwistNode");
    Parms()[NemoParameters].SetValue("TwistCenter,TwistCenter,1,0,-0.2,"
                                     "TwistWidth,TwistWidth,1,0,2.0,"
                                     "TwistLeft,LeftTwist,1,0,-180,"
                                     "TwistRight,RightTwist,1,0,0,"
                                     "Quality,Quality,1,0,0.7");
}

} // namespace IMGObjectsStandard
