#include "img/objects/Tiles.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Tiles::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Progress", Progress, 0.0, "slider,0,1,0.001", "Tiles"},
        {"Rows", Rows, 10, "slider,1,100,1", "Tiles"},
        {"Columns", Columns, 10, "slider,1,100,1", "Tiles"},
        {"Stagger", Stagger, 0.5, "slider,0,0.95,0.001", "Tiles"},
        {"ScatterX", ScatterX, 0.5, "slider,0,4,0.001", "Tiles"},
        {"ScatterZ", ScatterZ, 1.0, "slider,0,8,0.001", "Tiles"},
        {"FloorLevel", FloorLevel, 0.0, "slider,-2,2,0.001", "Tiles"},
        {"TileRotation", TileRotation, 2.5, "slider,0,10,0.001", "Tiles"},
        {"RandomSeed", RandomSeed, 1, "slider,0,8192,1", "Tiles"},
    });
}

Tiles::Tiles(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Tiles");
    Parms()[Parameters3DServer].SetValue("Progress,ftep,1,0,"
                                         "Rows,ftnr,1,0,"
                                         "Columns,ftnc,1,0,"
                                         "Stagger,ftts,1,0,"
                                         "ScatterX,ftxs,1,0,"
                                         "ScatterZ,ftzs,1,0,"
                                         "FloorLevel,ftfl,1,0,"
                                         "TileRotation,ftxr,1,0,"
                                         "RandomSeed,ftrs,1,0");
    Parms()[NemoObject].SetValue("TilesNode");
    Parms()[NemoParameters].SetValue("Progress,FallTime,1,0,0,"
                                     "Rows,NumofRows,1,0,10,"
                                     "Columns,NumofColumns,1,0,10,"
                                     "Stagger,TimeStagger,1,0,0.5,"
                                     "ScatterX,LeftRightScatter,1,0,0.5,"
                                     "ScatterZ,DepthScatter,1,0,1,"
                                     "FloorLevel,FloorLevel,1,0,0,"
                                     "TileRotation,ExtraRotations,1,0,2.5,"
                                     "RandomSeed,RandomSeed,1,0,1.991");
}

} // namespace IMGObjectsStandard
