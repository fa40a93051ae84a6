#pragma once

#include "img/objects/Filter.h"

namespace IMGObjectsStandard {

/// Rearranges the channels of an image and keeps a region of it.
class ImageFilter : public Filter {
public:
    static constexpr char ClassName[] = "ImageFilter";
    using MyType = IMGEngine::TypeOf<ImageFilter, Filter>;
    static void InitializeType(MyType& type);

    /// ChannelOutputs names the source of red, green, blue and alpha, each as one of "rgbayuv01". The region is in
    /// fractions of the image from its bottom left corner.
    static inline IMGEngine::ParameterIndex ChannelOutputs, RegionLeft, RegionRight, RegionTop, RegionBottom;

    ImageFilter(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
