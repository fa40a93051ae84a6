#include "img/providers/ImageExplicit.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {

void ImageExplicit::InitializeType(MyType& type)
{
    constexpr auto media = "Media Control";
    constexpr auto timeTypes = "enumstring,Relative=ttRelative,Absolute=ttAbsolute";
    type.AddParameterTypes({
        {"DropZone", DropZone, 0, "enumnumeric,0,1,2,3,4,5,6,7,8,9", "Template", usageConstant},
        {"MarkIn", MarkIn, 0.0, "timeDuration", media},
        {"PreHoldTimeType", PreHoldTimeType, "ttRelative", timeTypes, media, usageInternal},
        {"PreHold", PreHold, 0.0, "timeDuration", media},
        {"PostHoldTimeType", PostHoldTimeType, "ttRelative", timeTypes, media, usageInternal},
        {"PostHold", PostHold, 0.0, "timeDuration", media},
        {"DateModified", DateModified, 0, "", "", usageInternal},
        {"IsPSD", IsPSD, false, "", "", usageInternal},
        {"LocationGUID", LocationGUID, "", "", "", usageInternal},
        {"MaxTime", MaxTime, 0.0, "", "", usageInternal},
    });

    ParameterType* name = type.GetParameterTypeForUpdate(ImageName);
    name->SetRange("filename,All images,bmp;*.png;*.jpg;*.tga;*.avi;*.mpg;*.m2v");
    name->SetUsage(usageConstant);
    type.GetParameterTypeForUpdate(SupportedFiles)->SetDefaultValue("bmp,png,jpg,tga,avi,mpg,m2v");
}

ImageExplicit::ImageExplicit(long objectID, const ObjectTypePtr& type)
    : ImageProvider(objectID, type)
{
    Parms()[SourceType].SetValue("srcExplicit");
}

} // namespace IMGObjectsStandard
