#include "img/providers/ImageImplicit.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {

void ImageImplicit::InitializeType(MyType& type)
{
    ParameterType* name = type.GetParameterTypeForUpdate(ImageName);
    name->SetRange("implicitsource");
    name->SetUsage(usageConstant);
    type.GetParameterTypeForUpdate(SupportedFiles)->SetDefaultValue("implicitsource");
}

ImageImplicit::ImageImplicit(long objectID, const ObjectTypePtr& type)
    : ImageProvider(objectID, type)
{
    Parms()[SourceType].SetValue("srcImplicit");
}

} // namespace IMGObjectsStandard
