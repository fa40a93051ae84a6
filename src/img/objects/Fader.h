#pragma once

#include "img/engine/Behavior.h"

namespace IMGObjectsStandard {

/// Moves the opacity of geometry, layers or their segments from one value to another. By default it fades out.
class Fader : public IMGEngine::Behavior {
public:
    static constexpr char ClassName[] = "Fader";
    using MyType = IMGEngine::TypeOf<Fader, Behavior, IMGEngine::NoRenderResources | IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex OpacityStart, OpacityEnd;

    Fader(long objectID, const IMGEngine::ObjectTypePtr& type);

private:
    bool CalculateAffected(IMGEngine::ParameterList& item) override;
};

} // namespace IMGObjectsStandard
