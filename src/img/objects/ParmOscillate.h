#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Swings the named parameters along a wave. Its low and high points are fractions of each parameter's own range.
class ParmOscillate : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "ParmOscillate";
    using MyType = IMGEngine::TypeOf<ParmOscillate, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// Speed counts cycles per window. Phase shifts the progress before the speed applies.
    static inline IMGEngine::ParameterIndex ValueMin, ValueMax, WaveShape, Phase, Speed;

    static constexpr char wsSine[] = "wsSine";
    static constexpr char wsSquare[] = "wsSquare";
    static constexpr char wsTriangle[] = "wsTriangle";
    static constexpr char wsSawtooth[] = "wsSawtooth";
    static constexpr char wsRamp[] = "wsRamp";

    using Behavior::Behavior;

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
};

} // namespace IMGObjectsStandard
