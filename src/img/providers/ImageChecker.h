#pragma once

#include "img/engine/ImageProvider.h"

namespace IMGObjectsStandard {

/// A checkerboard of two colours, which starts with the second.
class ImageChecker : public IMGEngine::ImageProvider {
public:
    static constexpr char ClassName[] = "ImageChecker";
    using MyType = IMGEngine::TypeOf<ImageChecker, ImageProvider>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex PercentOfWidth, FirstColorRed, FirstColorGreen, FirstColorBlue,
        FirstColorAlpha, SecondColorRed, SecondColorGreen, SecondColorBlue, SecondColorAlpha;

    ImageChecker(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch) override;
};

} // namespace IMGObjectsStandard
