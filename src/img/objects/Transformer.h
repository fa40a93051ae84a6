#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Moves, scales and turns objects away from where they are, by amounts that reach the Final values at the end.
class Transformer : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "Transformer";
    using MyType = IMGEngine::TypeOf<Transformer, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// Positions and rotations are added. A scale of 1 doubles the size, and -1 shrinks it to nothing.
    static inline IMGEngine::ParameterIndex FinalPositionX, FinalPositionY, FinalPositionZ, FinalScaleX, FinalScaleY,
        FinalScaleZ, FinalRotationX, FinalRotationY, FinalRotationZ;

    Transformer(long objectID, const IMGEngine::ObjectTypePtr& type);

    /// Narrows ModifyParameters to what really changes, which leaves the rest to other behaviours.
    bool Prepare() override;

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
};

} // namespace IMGObjectsStandard
