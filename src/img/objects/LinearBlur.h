#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Smears an image along an angle. No tap lies on the centre, so a single one shifts the image.
class LinearBlur : public Shader {
public:
    static constexpr char ClassName[] = "LinearBlur";
    using MyType = IMGEngine::TypeOf<LinearBlur, Shader>;
    static void InitializeType(MyType& type);

    /// Angle is in degrees. Strength is the distance of the taps, in fractions of the image.
    static inline IMGEngine::ParameterIndex Samples, Angle, Strength;

    LinearBlur(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
