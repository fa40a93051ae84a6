#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Moves the named parameters in a straight line. Both ends are fractions of each parameter's own range.
class ParmRamp : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "ParmRamp";
    using MyType = IMGEngine::TypeOf<ParmRamp, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex ValueStart, ValueEnd;

    using Behavior::Behavior;

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
};

} // namespace IMGObjectsStandard
