#pragma once

#include "img/engine/Object.h"

namespace IMGEngine {

/// An object with a place in the scene's space, below the scene or below another transform.
///
/// X and Y positions count in the object's own width and height, rotations in degrees, and the X and Y pivot runs
/// from -1 to 1 across the object.
class Transform : public Object {
public:
    static constexpr char ClassName[] = "Transform";
    using MyType = TypeOf<Transform, Object, BaseClass>;
    static void InitializeType(MyType& type);

    static inline ParameterIndex Distance, PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX,
        ScaleY, ScaleZ, PivotX, PivotY, PivotZ, LocalDepth, DepthTest;

    using Object::Object;
};

} // namespace IMGEngine
