#include "img/objects/FlagWave.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void FlagWave::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Progress", Progress, -10.0, "slider,-10,10,0.001", "FlagWave"},
        {"WaveHeight", WaveHeight, 0.4, "slider,0,1,0.001", "FlagWave"},
        {"WaveCount", WaveCount, 3.5, "slider,0,20,0.001", "FlagWave"},
        {"WaveAngle", WaveAngle, 0.0, "slider,-720,720,0.001", "FlagWave"},
        {"WaveVary", WaveVary, -10.0, "slider,-20,20,0.001", "FlagWave"},
        {"WaveRandom", WaveRandom, 0.3, "slider,0,1,0.001", "FlagWave"},
        {"Quality", Quality, 0.3, "slider,0,1,0.001", "FlagWave"},
    });
}

FlagWave::FlagWave(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Flag-Wave");
    Parms()[Parameters3DServer].SetValue("Progress,ffmv,1,0,"
                                         "WaveHeight,ffwh,1,0,"
                                         "WaveCount,ffnw,1,0,"
                                         "WaveAngle,ffan,1,0,"
                                         "WaveVary,ffvs,1,0,"
                                         "WaveRandom,ffrd,1,0,"
                                         "Quality,ffqu,1,0");
    Parms()[NemoObject].SetValue("FlagWaveNode");
    Parms()[NemoParameters].SetValue("Progress,WavePhase,1,0,0,"
                                     "WaveHeight,WavinessFraction,1,0,0.7,"
                                     "WaveCount,NumberofWaves,1,0,4,"
                                     "WaveAngle,Angle,1,0,0,"
                                     "WaveVary,WaveSizeChange,1,0,1,"
                                     "WaveRandom,Randomness,1,0,0,"
                                     "Quality,Quality,1,0,0.3");
}

} // namespace IMGObjectsStandard
