#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A plane swirled around a centre.
/// The render engine has no node for it.
class Swirl : public Geometry {
public:
    static constexpr char ClassName[] = "Swirl";
    using MyType = IMGEngine::TypeOf<Swirl, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex InnerAngle, OuterAngle, SwirlSize, SwirlX, SwirlY, Quality;

    Swirl(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
