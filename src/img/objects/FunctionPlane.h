#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A plane displaced by one of seven functions: a droplet, ripples, waves or bumps.
/// The render engine has no node for it.
class FunctionPlane : public Geometry {
public:
    static constexpr char ClassName[] = "FunctionPlane";
    using MyType = IMGEngine::TypeOf<FunctionPlane, Geometry>;
    static void InitializeType(MyType& type);

    /// FlatBorder does not reach the render node.
    static inline IMGEngine::ParameterIndex Progress, Function, Amplitude, OffsetX, OffsetY, FrequencyX, FrequencyY,
        FlatBorder;

    static constexpr char fnDroplet[] = "fnDroplet";

    FunctionPlane(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
