#include "img/objects/BoxBlurFilter.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void BoxBlurFilter::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"AmountHorizontal", AmountHorizontal, 0.0, "slider,0.0,100.0,0.1", "BoxBlurFilter"},
        {"AmountVertical", AmountVertical, 1.0, "slider,0.0,100.0,0.01", "BoxBlurFilter"},
    });
}

BoxBlurFilter::BoxBlurFilter(long objectID, const ObjectTypePtr& type)
    : Filter(objectID, type)
{
    Parms()[NemoFilter].SetValue("BoxBlurNode");
    Parms()[NemoParameters].SetValue("AmountHorizontal,AmountVertical");
}

} // namespace IMGObjectsStandard
