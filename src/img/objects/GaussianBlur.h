#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Blurs an image with three by three weighted taps.
class GaussianBlur : public Shader {
public:
    static constexpr char ClassName[] = "GaussianBlur";
    using MyType = IMGEngine::TypeOf<GaussianBlur, Shader>;
    static void InitializeType(MyType& type);

    /// Strength is the distance of the taps, in fractions of the image. Coeff lists the weights, but is only carried.
    static inline IMGEngine::ParameterIndex Strength, Coeff;

    GaussianBlur(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
