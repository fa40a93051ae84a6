#include "img/objects/PIP.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void PIP::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"PipX", PipX, 0.5, "slider,-0.5,1.5,0.001", "PIP"},
        {"PipY", PipY, 0.5, "slider,-0.5,1.5,0.001", "PIP"},
        {"PipWidth", PipWidth, 1.0, "slider,0.0,2.0,0.001", "PIP"},
        {"PipHeight", PipHeight, 1.0, "slider,0.0,2.0,0.001", "PIP"},
        {"PipRotation", PipRotation, 0.0, "slider,0,360,0.001", "PIP"},
        {"Softness", Softness, 0.0, "slider,0,1,0.001", "PIP", usageConstantAtDefault},
        {"CornerRadius", CornerRadius, 0.0, "slider,0,1,0.001", "PIP"},
        {"GlobalOpacity", GlobalOpacity, 1.0, "slider,0.0,1.0,0.001", "PIP"},
        {"BorderSize", BorderSize, 0.0, "slider,0,1,0.001", "PIP Border"},
        {"BorderSoftness", BorderSoftness, 0.0, "slider,0,1,0.001", "PIP Border"},
        {"BorderRed", BorderRed, 0.0, "color", "PIP Border"},
        {"BorderGreen", BorderGreen, 0.0, "group", "PIP Border", usageGrouped},
        {"BorderBlue", BorderBlue, 0.0, "group", "PIP Border", usageGrouped},
        {"BorderOpacity", BorderOpacity, 1.0, "slider,0.0,1.0,0.001", "PIP Border"},
        {"ShadowOffset", ShadowOffset, 0.0, "slider,0,1,0.001", "PIP Shadow"},
        {"ShadowDirection", ShadowDirection, 45.0, "slider,0,360,0.001", "PIP Shadow"},
        {"ShadowSoftness", ShadowSoftness, 0.25, "slider,0,1,0.001", "PIP Shadow"},
        {"ShadowRed", ShadowRed, 0.0, "color", "PIP Shadow"},
        {"ShadowGreen", ShadowGreen, 0.0, "group", "PIP Shadow", usageGrouped},
        {"ShadowBlue", ShadowBlue, 0.0, "group", "PIP Shadow", usageGrouped},
        {"ShadowOpacity", ShadowOpacity, 0.5, "slider,0.0,1.0,0.001", "PIP Shadow"},
    });
}

PIP::PIP(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("PiP");
    Parms()[Initial3DServer].SetValue("fwid,1.0,fhei,1.0");
    Parms()[Parameters3DServer].SetValue("PipX,fpox,1,0,"
                                         "PipY,fpoy,1,0,"
                                         "PipWidth,fwid,1,0,"
                                         "PipHeight,fhei,1,0,"
                                         "PipRotation,frot,1,0,"
                                         "Softness,fvsm,1,0,"
                                         "CornerRadius,fcor,1,0,"
                                         "GlobalOpacity,fgal,1,0,"
                                         "BorderSize,fbsi,1,0,"
                                         "BorderSoftness,fbsm,1,0,"
                                         "BorderRed,fbcr,1,0,"
                                         "BorderGreen,fbcg,1,0,"
                                         "BorderBlue,fbcb,1,0,"
                                         "BorderOpacity,fbop,1,0,"
                                         "ShadowOffset,fsof,1,0,"
                                         "ShadowDirection,fsdi,1,0,"
                                         "ShadowSoftness,fssm,1,0,"
                                         "ShadowRed,fscr,1,0,"
                                         "ShadowGreen,fscg,1,0,"
                                         "ShadowBlue,fscb,1,0,"
                                         "ShadowOpacity,fsop,1,0");
    Parms()[NemoObject].SetValue("PipNode");
    Parms()[NemoParameters].SetValue("PipX,PipX,1,-0.5,0,"
                                     "PipY,PipY,1,-0.5,0,"
                                     "PipWidth,PipWidth,1,0,1,"
                                     "PipHeight,PipHeight,1,0,1,"
                                     "Softness,EdgeSmooth,1,0,0,"
                                     "CornerRadius,BorderCurve,1,0,0,"
                                     "GlobalOpacity,Opacity,1,0,1,"
                                     "BorderSize,BorderSize,1,0,0,"
                                     "BorderSoftness,BorderSoftness,1,0,0,"
                                     "BorderRed,BorderRed,1,0,1,"
                                     "BorderGreen,BorderGreen,1,0,1,"
                                     "BorderBlue,BorderBlue,1,0,1,"
                                     "BorderOpacity,BorderOpacity,1,0,1,"
                                     "ShadowOffset,ShadowOffset,1,0,0,"
                                     "ShadowDirection,ShadowDirection,1,0,0,"
                                     "ShadowSoftness,ShadowSoftness,1,0,0,"
                                     "ShadowRed,ShadowRed,1,0,0,"
                                     "ShadowGreen,ShadowGreen,1,0,0,"
                                     "ShadowBlue,ShadowBlue,1,0,0,"
                                     "ShadowOpacity,ShadowOpacity,1,0,0.5");
}

} // namespace IMGObjectsStandard
