#include "img/objects/Wipe.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Wipe::InitializeType(MyType& type)
{
    // The node receives a shape's position in this list.
    constexpr auto shapes = "enumstring,Bands=shBands,Doors=shDoors,Corner=shCorner,Iris Cross=shCross,"
                            "Diamond=shDiamond,Square=shSquare,Edge=shEdge,Iris Round=shRound,Clock=shClock,"
                            "Wedge=shWedge,Angle=shAngle";
    type.AddParameterTypes({
        {"Shape", Shape, "shDiamond", shapes, "Wipe"},
        {"Softness", Softness, 0.0, "slider,0,1,0.001", "Wipe"},
        {"Progress", Progress, 0.5, "slider,0,1,0.001", "Wipe"},
        {"Direction", Direction, 0.0, "slider,0,360,0.001", "Wipe"},
        {"ShapeX", ShapeX, 0.0, "slider,-0.5,0.5,0.001", "Wipe"},
        {"ShapeY", ShapeY, 0.0, "slider,-0.5,0.5,0.001", "Wipe"},
        {"RepeatCount", RepeatCount, 1, "slider,1,32,1", "Wipe"},
        {"BorderSize", BorderSize, 0.0, "slider,0,1,0.001", "Wipe Border"},
        {"BorderRed", BorderRed, 0.0, "color", "Wipe Border"},
        {"BorderGreen", BorderGreen, 0.0, "group", "Wipe Border", usageGrouped},
        {"BorderBlue", BorderBlue, 0.0, "group", "Wipe Border", usageGrouped},
    });
}

Wipe::Wipe(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Generic2D");
    Parms()[Parameters3DServer].SetValue("Shape,isel,1,0,"
                                         "Softness,fsmo,1,0,"
                                         "Progress,fpro,1,0,"
                                         "Direction,fdir,1,0,"
                                         "ShapeX,fcox,1,0.5,"
                                         "ShapeY,fcoy,1,0.5,"
                                         "RepeatCount,irep,1,0,"
                                         "BorderSize,fbos,1,0,"
                                         "BorderRed,fbcr,1,0,"
                                         "BorderGreen,fbcg,1,0,"
                                         "BorderBlue,fbcb,1,0");
    Parms()[NemoObject].SetValue("GeometryWipeNode");
    Parms()[NemoParameters].SetValue("Shape,Type,1,0,0,"
                                     "Softness,Smoothness,1,0,0,"
                                     "Progress,Progress,1,0,0,"
                                     "Direction,Direction,1,0,0,"
                                     "ShapeX,CoordinateX,1,0.5,0.5,"
                                     "ShapeY,CoordinateY,1,0.5,0.5,"
                                     "RepeatCount,Repeat,1,0,2,"
                                     "BorderSize,BorderSize,1,0,0,"
                                     "BorderRed,BorderColorRed,1,0,0,"
                                     "BorderGreen,BorderColorGreen,1,0,0,"
                                     "BorderBlue,BorderColorBlue,1,0,0");
}

} // namespace IMGObjectsStandard
