#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Blurs an image around a centre, as if it turned to and fro.
class RadialBlur : public Shader {
public:
    static constexpr char ClassName[] = "RadialBlur";
    using MyType = IMGEngine::TypeOf<RadialBlur, Shader>;
    static void InitializeType(MyType& type);

    /// The centre and Step, the distance of the taps, are fractions of the image.
    static inline IMGEngine::ParameterIndex Samples, CenterX, CenterY, Step;

    RadialBlur(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
