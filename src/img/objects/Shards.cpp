#include "img/objects/Shards.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Shards::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Count", Count, 14, "slider,1,100,1", "Shards"},
        {"ShardDistance", ShardDistance, 0.05, "slider,0,4,0.001", "Shards"},
        {"Spin", Spin, 0.0, "slider,-720,720,0.001", "Shards"},
        {"Cone", Cone, 0.0, "slider,-1,1,0.001", "Shards"},
        {"CenterAngle", CenterAngle, 0.0, "slider,-720,720,0.001", "Shards Center"},
        {"CenterDistance", CenterDistance, 0.0, "slider,-1.0,1.0,0.001", "Shards Center"},
    });
}

Shards::Shards(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Shards");
    Parms()[Parameters3DServer].SetValue("Count,fsns,1,0,"
                                         "ShardDistance,fsde,1,0,"
                                         "Spin,fsas,1,0,"
                                         "Cone,fscn,1,0,"
                                         "CenterAngle,fsac,1,0,"
                                         "CenterDistance,fsdc,1,0");
    Parms()[NemoObject].SetValue("ShardsNode");
    Parms()[NemoParameters].SetValue("Count,NumberofShards,1,0,14,"
                                     "ShardDistance,BurstDistance,1,0,0,"
                                     "Spin,SpinAngle,1,0,0,"
                                     "Cone,Cone,1,0,0,"
                                     "CenterAngle,CenterLocAngle,1,0,0,"
                                     "CenterDistance,CenterLocDistance,1,0,0");
}

} // namespace IMGObjectsStandard
