#include "img/titler/Detail.h"

#include "img/engine/Segment.h"
#include "img/titler/LayerUtilities.h"
#include "img/titler/Look.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {

void Detail::InitializeType(MyType& type)
{
    constexpr auto constant = usageNotifyOwner | usageConstant;
    constexpr auto color = usageNotifyOwner | usageKeyGroup;
    constexpr auto rectangle = usageNotifyOwner | usageNemoOnly;
    constexpr auto mappings = "enumstring,Layer=fmLayer,Line=fmLine,Word=fmWord,Letter=fmLetter,Detail=fmDetail";
    constexpr auto position = "slider,-100,100,0.001,-4,4,0.001";
    constexpr auto extent = "slider,0,100,0.001,0.0,10.0,0.001";
    type.AddParameterTypes({
        {"DetailType", DetailType, dtFace, "enumstring,Face=dtFace,Edge=dtEdge,Shadow=dtShadow", "Detail"},
        {"OffsetX", OffsetX, 0.0, "slider,-1.0,1.0,0.001", "Detail", usageNotifyOwner},
        {"OffsetY", OffsetY, 0.0, "slider,-1.0,1.0,0.001", "Detail", usageNotifyOwner},
        {"Size", Size, 1.0, "slider,0.0,2.0,0.001", "Detail", usageNotifyOwner},
        {"Blur", Blur, 0.0, "slider,0.0,1.0,0.001", "Detail", usageNotifyOwner},
        {"Opacity", Opacity, 1.0, "slider,0.0,1.0,0.001", "Detail", usageNotifyOwner},
        {"FillType", FillType, ftColor, "enumstring,Color=ftColor,Image=ftImage", "Detail", constant},
        {"FillColorRed", FillColorRed, 1.0, "color", "Fill", color},
        {"FillColorGreen", FillColorGreen, 1.0, "group", "Fill", color | usageGrouped},
        {"FillColorBlue", FillColorBlue, 1.0, "group", "Fill", color | usageGrouped},
        {"FillImage", FillImage, kNoID, "objectid,ImageProvider,0", "Fill", constant},
        {"FillMapping", FillMapping, fmLayer, mappings, "Fill", constant},
        {"FillX", FillX, 0.0, position, "Fill", rectangle},
        {"FillY", FillY, 0.0, position, "Fill", rectangle},
        {"FillWidth", FillWidth, 1.0, extent, "Fill", rectangle},
        {"FillHeight", FillHeight, 1.0, extent, "Fill", rectangle},
        {"ShapeX", ShapeX, 0.0, position, "Shape", rectangle},
        {"ShapeY", ShapeY, 0.0, position, "Shape", rectangle},
        {"ShapeWidth", ShapeWidth, 1.0, extent, "Shape", rectangle},
        {"ShapeHeight", ShapeHeight, 1.0, "slider,0,100,0.001,0.0,10,0.001", "Shape", rectangle},
        {"ShapeImage", ShapeImage, kNoID, "objectid,ImageProvider,0", "Fill", constant},
        {"ShapeInvert", ShapeInvert, false, "checkbox", "Fill", usageConstant},
        {"VornShape", VornShape, false, "checkbox", "Fill", usageConstant},
        {"GlyphChannel", GlyphChannel, 0, "", "", usageConstant | usageInternal},
    });
    type.GetParameterTypeForUpdate(Visible)->SetUsage(constant);
    type.AllowParentConnection({Look::ClassName, ctLookToDetail});
}

bool Detail::HasImageFill(const Object& detail)
{
    return detail.Parms()[FillType].GetCalcValue().Contains(ftImage);
}

void Detail::ColorSegment(const Object& detail, ParameterList& segment)
{
    const auto value = [&](long index) -> const Value& { return detail.Parms()[index].GetCalcValue(); };
    segment[Segment::ObjectColorRed].SetCalcValue(value(FillColorRed));
    segment[Segment::ObjectColorGreen].SetCalcValue(value(FillColorGreen));
    segment[Segment::ObjectColorBlue].SetCalcValue(value(FillColorBlue));
    segment[Segment::ObjectColorAlpha].SetCalcValue(value(Visible).AsBool() ? value(Opacity).AsDouble() : 0.0);
}

bool Detail::SerializeFixup(IFixupCallback* fixup)
{
    FixUpObjectIDs(*this, {FillImage, ShapeImage}, *fixup);
    return true;
}

bool Detail::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                            const std::string& parmName)
{
    if (const ObjectPtr look = GetFirstParent(ctLookToDetail); look && event == etValueChanged)
        Look::NotifyUsers(*GetGraphFactory(), look->GetObjectID());
    return Object::ObserverUpdate(event, sender, source, parmName);
}

} // namespace IMGObjectsStandard
