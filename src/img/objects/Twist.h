#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A plane twisted between a left and a right angle.
/// The render engine has no node for it.
class Twist : public Geometry {
public:
    static constexpr char ClassName[] = "Twist";
    using MyType = IMGEngine::TypeOf<Twist, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex TwistCenter, TwistWidth, TwistLeft, TwistRight, Quality;

    Twist(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
