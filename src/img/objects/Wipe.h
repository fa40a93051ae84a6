#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// Reveals one picture over another through a shaped edge, which may be soft, repeated and have a coloured border.
class Wipe : public Geometry {
public:
    static constexpr char ClassName[] = "Wipe";
    using MyType = IMGEngine::TypeOf<Wipe, Geometry>;
    static void InitializeType(MyType& type);

    /// Direction is in degrees. ShapeX and ShapeY count from the picture's centre.
    static inline IMGEngine::ParameterIndex Shape, Softness, Progress, Direction, ShapeX, ShapeY, RepeatCount,
        BorderSize, BorderRed, BorderGreen, BorderBlue;

    Wipe(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
