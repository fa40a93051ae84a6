#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A plane with its own placement of the fill image and the shape image, which the render bridge sends by name.
class IMGPlane : public Geometry {
public:
    static constexpr char ClassName[] = "IMGPlane";
    using MyType = IMGEngine::TypeOf<IMGPlane, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex FillPosX, FillWidth, FillPosY, FillHeight, ShapePosX, ShapeWidth, ShapePosY,
        ShapeHeight;

    IMGPlane(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
