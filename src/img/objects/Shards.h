#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A picture that bursts into shards.
/// The render engine has no node for it.
class Shards : public Geometry {
public:
    static constexpr char ClassName[] = "Shards";
    using MyType = IMGEngine::TypeOf<Shards, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex Count, ShardDistance, Spin, Cone, CenterAngle, CenterDistance;

    Shards(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
