#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Turns brightness into opacity: black vanishes and white stays. The alpha of the image is discarded.
class LumaKeyer : public Shader {
public:
    static constexpr char ClassName[] = "LumaKeyer";
    using MyType = IMGEngine::TypeOf<LumaKeyer, Shader, IMGEngine::NemoDeprecated>;
    static void InitializeType(MyType& type);

    LumaKeyer(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
