#pragma once

#include "img/engine/ImageProvider.h"

namespace IMGObjectsStandard {

/// A colour gradient in one of six shapes, with an optional band of light.
class ImageGradient : public IMGEngine::ImageProvider {
public:
    static constexpr char ClassName[] = "ImageGradient";
    using MyType = IMGEngine::TypeOf<ImageGradient, ImageProvider>;
    static void InitializeType(MyType& type);

    /// This Opacity, a percentage, hides the image provider's. The picture depends on neither.
    static inline IMGEngine::ParameterIndex GradientType, ColorComponents, AlphaComponents, Opacity, Angle, Turns,
        OffsetX, OffsetY, HighlightCenterX, HighlightCenterY, HighlightDirection, HighlightThickness, HighlightColorRed,
        HighlightColorGreen, HighlightColorBlue, HighlightColorAlpha;

    static constexpr char typeLinear[] = "typeLinear";
    static constexpr char typeCircle[] = "typeCircle";
    static constexpr char typeClock[] = "typeClock";
    static constexpr char typeSpiral[] = "typeSpiral";
    static constexpr char typeParabola[] = "typeParabola";
    static constexpr char typeFourCorner[] = "typeFourCorner"; ///< Drawn, but not offered to editors.

    ImageGradient(long objectID, const IMGEngine::ObjectTypePtr& type);

    /// False, with the buffer untouched, for an unknown GradientType.
    bool FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch) override;
};

} // namespace IMGObjectsStandard
