#include "img/objects/NullObject.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kBlendTypeRange[] =
    "enumstring,Normal=btoNormal,Average=btoAverage,Behind=btoBehind,Clear=btoClear,Darken=btoDarken,"
    "Lighten=btoLighten,Multiply=btoMultiply,Screen=btoScreen,ColorBurn=btoColorBurn,"
    "ColorDodge=btoColorDodge,Overlay=btoOverlay,SoftLight=btoSoftLight,HardLight=btoHardLight,Add=btoAdd,"
    "Subtract=btoSubtract,Difference=btoDifference,InverseDifference=btoInverseDifference,"
    "Exclusion=btoExclusion,AlphaMatte=btoAlphaMatte";

} // namespace

void NullObject::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"BlendType", BlendType, "btoNormal", kBlendTypeRange, "Blend Type", usageConstant},
    });
}

NullObject::NullObject(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("IMGNull");
    Parms()[NemoObject].SetValue("NullNode");
}

bool NullObject::Initialize(bool)
{
    // A geometry would create its material here.
    return true;
}

} // namespace IMGObjectsStandard
