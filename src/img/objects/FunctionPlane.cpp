#include "img/objects/FunctionPlane.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kFunctionRange[] =
    "enumstring,Droplet=fnDroplet,Aligned Ripples=fnAlignedRipples,Crazy Ripples=fnCrazyRipples,"
    "Offset Ripples=fnOffsetRipples,Corner Waves=fnCornerWaves,Waves=fnWaves,Bumps=fnBumps";

} // namespace

void FunctionPlane::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Progress", Progress, 0.0, "slider,0,1,0.001", "FunctionPlane"},
        {"Function", Function, fnDroplet, kFunctionRange, "FunctionPlane"},
        {"Amplitude", Amplitude, 2.0, "slider,-20,20,0.001", "FunctionPlane"},
        {"OffsetX", OffsetX, 0.0, "slider,-10,10,0.001", "FunctionPlane"},
        {"OffsetY", OffsetY, 0.0, "slider,-10,10,0.001", "FunctionPlane"},
        {"FrequencyX", FrequencyX, 12.0, "slider,0,50,0.001", "FunctionPlane"},
        {"FrequencyY", FrequencyY, 12.0, "slider,0,50,0.001", "FunctionPlane"},
        {"FlatBorder", FlatBorder, false, "checkbox", "FunctionPlane"},
    });
}

FunctionPlane::FunctionPlane(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Plane.Sin(x)*Sin(y)/9");
    Parms()[Parameters3DServer].SetValue("Progress,fo,32,-16,"
                                         "Function,f,1,0,"
                                         "Amplitude,fa,1,0,"
                                         "OffsetX,fx,1,0,"
                                         "OffsetY,fy,1,0,"
                                         "FrequencyX,flx,1,0,"
                                         "FrequencyY,fly,1,0,"
                                         "FlatBorder,fz0,1,0");
    Parms()[NemoObject].SetValue("FunctionNode");
    Parms()[NemoParameters].SetValue("Progress,Progress,1,0,0,"
                                     "Function,Function,1,-1,5,"
                                     "Amplitude,Amplitude,0.01,0,0.02,"
                                     "FrequencyX,FrequencyX,1,0,12,"
                                     "FrequencyY,FrequencyY,1,0,12,"
                                     "OffsetX,OffsetX,1,0,0,"
                                     "OffsetY,OffsetY,1,0,0");
}

} // namespace IMGObjectsStandard
