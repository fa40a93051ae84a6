#pragma once

#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

/// Turns a text layer's glyph atlas into a grey mask for one detail of its look. The layer creates these anew, so
/// documents never hold them.
class GlyphShader : public Shader {
public:
    static constexpr char ClassName[] = "GlyphShader";
    using MyType = IMGEngine::TypeOf<GlyphShader, Shader, IMGEngine::NemoDeprecated | IMGEngine::NoSerialize>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex Channel;

    GlyphShader(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
