#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Blurs an image with rings of eight taps. The first ring lies on the centre.
class Blur : public Shader {
public:
    static constexpr char ClassName[] = "Blur";
    using MyType = IMGEngine::TypeOf<Blur, Shader>;
    static void InitializeType(MyType& type);

    /// Samples counts the rings, which are Step apart, in fractions of the image.
    static inline IMGEngine::ParameterIndex Step, Samples;

    Blur(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
