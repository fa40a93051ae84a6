#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A plane bent into a section of a sphere.
/// The render engine has no node for it.
class SphereSection : public Geometry {
public:
    static constexpr char ClassName[] = "SphereSection";
    using MyType = IMGEngine::TypeOf<SphereSection, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex XCurvature, YCurvature, YCurveRadius, SphereRows, SphereCols;

    SphereSection(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
