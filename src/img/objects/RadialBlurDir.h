#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Blurs an image around a centre to one side only, as if it spun.
class RadialBlurDir : public Shader {
public:
    static constexpr char ClassName[] = "RadialBlurDir";
    using MyType = IMGEngine::TypeOf<RadialBlurDir, Shader>;
    static void InitializeType(MyType& type);

    /// The centre and Step, the distance of the taps, are fractions of the image. Direction chooses the side.
    static inline IMGEngine::ParameterIndex Samples, CenterX, CenterY, Direction, Step;

    RadialBlurDir(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
