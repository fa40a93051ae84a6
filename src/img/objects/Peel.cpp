#include "img/objects/Peel.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kBackSideRange[] = "enumstring,Color=bsColor,Use Main Image=bsMain,Use Secondary Image=bsSecondary";

constexpr char kColorSide[] = "bsColor";
constexpr char kMainSide[] = "bsMain";
constexpr char kSecondarySide[] = "bsSecondary";

/// What BTex calls each back side.
constexpr std::pair<const char*, int> kBackTextures[] = {{kColorSide, -1}, {kMainSide, 0}, {kSecondarySide, 1}};

} // namespace

void Peel::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Progress", Progress, 0.0, "slider,0,1,0.001", "Peel"},
        {"Radius", Radius, 2.0, "slider,-10,10,0.001", "Peel"},
        {"Direction", Direction, 180.0, "slider,0,360,0.001", "Peel"},
        {"CurlAmount", CurlAmount, 360.0, "slider,0,360,0.001", "Peel"},
        {"BackSide", BackSide, kColorSide, kBackSideRange, "Peel Backside", usageConstant | usageNotifyOwner},
        {"BackColorRed", BackColorRed, 1.0, "color", "Peel Backside"},
        {"BackColorGreen", BackColorGreen, 1.0, "group", "Peel Backside", usageGrouped},
        {"BackColorBlue", BackColorBlue, 1.0, "group", "Peel Backside", usageGrouped},
        {"BTex", BTex, -1.0, "slider,-1,8,1", "Peel Backside", usageInternal},
        {"UseBackColor", UseBackColor, true, "", "", usageInternal},
        {"UseBackImage", UseBackImage, false, "", "", usageInternal},
    });
}

Peel::Peel(long objectID, const ObjectTypePtr& type)
    : Geometry(objectID, type)
{
    Parms()[Object3DServer].SetValue("Peel");
    Parms()[Parameters3DServer].SetValue("Progress,fx,-2,1,"
                                         "Radius,fa,1,0,"
                                         "Direction,fy,1,-180,"
                                         "CurlAmount,fcrl,1,0,"
                                         "BTex,btex,1,0,"
                                         "BackColorRed,bckr,1,0,"
                                         "BackColorGreen,bckg,1,0,"
                                         "BackColorBlue,bckb,1,0");
    Parms()[NemoObject].SetValue("PeelNode");
    Parms()[NemoParameters].SetValue("Progress,Position,-2,1,0,"
                                     "Radius,Radius,0.01,0,2.0,"
                                     "Direction,Direction,1,-180,0,"
                                     "CurlAmount,Curl,1,0,360,"
                                     "BackColorRed,BackColorRed,1,0,1,"
                                     "BackColorGreen,BackColorGreen,1,0,1,"
                                     "BackColorBlue,BackColorBlue,1,0,1,"
                                     "UseBackColor,UseBackColor,1,0,1,"
                                     "UseBackImage,UseBackImage,1,0,0");
}

bool Peel::Initialize(bool create)
{
    const bool initialized = Geometry::Initialize(create);
    for (const auto& [side, texture] : kBackTextures) {
        if (Parms()[BackSide].GetCalcValue() == side)
            Parms()[BTex].SetValue(texture);
    }
    return initialized;
}

bool Peel::ObserverUpdate(EventType, const ObjectPtr&, const ObjectPtr&, const std::string& parmName)
{
    const Parameter& side = Parms()[BackSide];
    if (parmName == side.GetName()) {
        Parms()[UseBackColor].SetCalcValue(side.GetCalcValue() == kColorSide);
        Parms()[UseBackImage].SetCalcValue(side.GetCalcValue() == kSecondarySide);
    }
    return true;
}

} // namespace IMGObjectsStandard
