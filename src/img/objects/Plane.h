#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A flat picture whose edges may be softened.
class Plane : public Geometry {
public:
    static constexpr char ClassName[] = "Plane";
    using MyType = IMGEngine::TypeOf<Plane, Geometry>;
    static void InitializeType(MyType& type);

    /// SmoothY does not reach the render node.
    static inline IMGEngine::ParameterIndex SmoothX, SmoothY;

    Plane(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
