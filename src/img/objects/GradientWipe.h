#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Makes the main image vanish in the order of a second image's red values, the darkest first.
class GradientWipe : public Shader {
public:
    static constexpr char ClassName[] = "GradientWipe";
    using MyType = IMGEngine::TypeOf<GradientWipe, Shader>;
    static void InitializeType(MyType& type);

    /// Softness is the width of the fading band, in red values.
    static inline IMGEngine::ParameterIndex Progress, Softness;

    GradientWipe(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
