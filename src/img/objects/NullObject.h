#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// Groups the objects below it. It draws nothing itself and has no material.
class NullObject : public Geometry {
public:
    static constexpr char ClassName[] = "NullObject";
    using MyType = IMGEngine::TypeOf<NullObject, Geometry>;
    static void InitializeType(MyType& type);

    /// How the children are mixed, when there are exactly two and neither is a null object.
    static inline IMGEngine::ParameterIndex BlendType;

    NullObject(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool Initialize(bool create) override;
};

} // namespace IMGObjectsStandard
