#include "img/objects/ImageFilter.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void ImageFilter::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"ChannelOutputs", ChannelOutputs, "rgba", "string", "ImageFilter"},
        {"RegionLeft", RegionLeft, 0.0, "slider,0.0,1.0,0.001", "ImageFilter"},
        {"RegionRight", RegionRight, 1.0, "slider,0.0,1.0,0.001", "ImageFilter"},
        {"RegionTop", RegionTop, 1.0, "slider,0.0,1.0,0.001", "ImageFilter"},
        {"RegionBottom", RegionBottom, 0.0, "slider,0.0,1.0,0.001", "ImageFilter"},
    });
}

ImageFilter::ImageFilter(long objectID, const ObjectTypePtr& type)
    : Filter(objectID, type)
{
    Parms()[NemoFilter].SetValue("ImageFilterNode");
    Parms()[NemoParameters].SetValue("ChannelOutputs,RegionLeft,RegionRight,RegionTop,RegionBottom");
}

} // namespace IMGObjectsStandard
