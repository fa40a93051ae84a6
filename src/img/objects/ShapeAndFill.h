#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Stands for an older renderer's fill-and-shape shader, whose work the geometry nodes do here. It passes its image
/// through.
class ShapeAndFill : public Shader {
public:
    static constexpr char ClassName[] = "ShapeAndFill";
    using MyType = IMGEngine::TypeOf<ShapeAndFill, Shader>;

    ShapeAndFill(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
