#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Makes objects bob along one direction of the picture, on a sine wave that may die down.
class SineDecay : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "SineDecay";
    using MyType = IMGEngine::TypeOf<SineDecay, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// Direction is in degrees from the Y axis, counter-clockwise. Frequency counts cycles per window, and Decay is the
    /// share of MaxHeight that is lost by its end.
    static inline IMGEngine::ParameterIndex Direction, Frequency, MaxHeight, Decay;

    SineDecay(long objectID, const IMGEngine::ObjectTypePtr& type);

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
};

} // namespace IMGObjectsStandard
