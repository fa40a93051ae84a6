#pragma once

#include "img/engine/Transform.h"

namespace IMGObjectsStandard {

/// The base of what is drawn as one surface: a transform with a size, a dependent material, and a colour that overrides
/// the material's.
///
/// A subclass says how it is drawn by presetting two parameters in its constructor. NemoObject is the class of its
/// render node. NemoParameters is a comma-separated list in groups of five: a parameter, the node input that receives
/// it, a scale, an offset, and a number that is not applied. The three 3DServer texts say the same for an older
/// renderer and are only carried.
class Geometry : public IMGEngine::Transform {
public:
    static constexpr char ClassName[] = "Geometry";
    using MyType = IMGEngine::TypeOf<Geometry, Transform, IMGEngine::DoNotShowType | IMGEngine::BaseClass>;
    static void InitializeType(MyType& type);

    /// A negative channel of the object colour leaves the material its own. ForceLightUpdate asks the render bridge to
    /// send the lights again; the bridge clears it.
    static inline IMGEngine::ParameterIndex Width, Height, ObjectColorRed, ObjectColorGreen, ObjectColorBlue,
        ObjectColorAlpha, Object3DServer, Parameters3DServer, Initial3DServer, AutoAdjustAspect, NemoObject,
        NemoParameters, ForceLightUpdate;

    using Transform::Transform;

    bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                          double newPixelAspect, double aspectChange) override;
    bool Initialize(bool create) override;
    /// Has to run after the behaviours: only what changed in this frame reaches the material.
    bool Process() override;

private:
    void OverrideMaterialChannel(long objectChannel, long materialChannel);
};

} // namespace IMGObjectsStandard
