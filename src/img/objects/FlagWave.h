#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A plane that waves like a flag.
/// The render engine has no node for it.
class FlagWave : public Geometry {
public:
    static constexpr char ClassName[] = "FlagWave";
    using MyType = IMGEngine::TypeOf<FlagWave, Geometry>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex Progress, WaveHeight, WaveCount, WaveAngle, WaveVary, WaveRandom, Quality;

    FlagWave(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
