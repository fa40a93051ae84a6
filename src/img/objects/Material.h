#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// The surface of a transform: its lighting, blending, images and colours, and where the images lie on it.
class Material : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Material";
    using MyType = IMGEngine::TypeOf<Material, Object, IMGEngine::DoNotShowType>;
    static void InitializeType(MyType& type);

    /// The three images are object ids of image providers, or -1.
    static inline IMGEngine::ParameterIndex UseLighting, DrawMode, CullMode, BlendMode, PIXShader, MainImage,
        SecondImage, ShapeImage, DiffuseColorRed, DiffuseColorGreen, DiffuseColorBlue, DiffuseColorAlpha,
        AmbientColorRed, AmbientColorGreen, AmbientColorBlue, SpecularColorRed, SpecularColorGreen, SpecularColorBlue,
        SpecularPower, CameraSpecularFalloff, EmissiveColorRed, EmissiveColorGreen, EmissiveColorBlue, TexturePositionX,
        TexturePercentX, TexturePositionY, TexturePercentY, AutoAspectZoom, FillX, FillY, FillWidth, FillHeight, ShapeX,
        ShapeY, ShapeWidth, ShapeHeight, ShapeInvert, VornShape, DetailID;

    // Values of DrawMode, CullMode and BlendMode.
    static constexpr char dmSmooth[] = "dmSmooth";
    static constexpr char cmNone[] = "cmNone";
    static constexpr char bmNormal[] = "bmNormal";
    static constexpr char bmInverseAlpha[] = "bmInverseAlpha";
    static constexpr char bmNoAlpha[] = "bmNoAlpha";
    static constexpr char bmMin[] = "bmMin";
    static constexpr char bmMax[] = "bmMax";
    static constexpr char bmOverlay[] = "bmOverlay";
    static constexpr char bmScreen[] = "bmScreen";

    /// A new material below `owner`, which is destroyed with it.
    static IMGEngine::ObjectPtr CreateDependentOf(Object& owner);

    using Object::Object;

    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    bool Initialize(bool create) override;
    bool SerializeFixup(IMGEngine::IFixupCallback* fixup) override;
};

} // namespace IMGObjectsStandard
