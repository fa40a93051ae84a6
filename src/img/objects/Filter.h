#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// The base of the filters that work on a whole image: of a transform, of a material or of the scene.
class Filter : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Filter";
    using MyType = IMGEngine::TypeOf<Filter, Object, IMGEngine::DoNotShowType | IMGEngine::BaseClass>;
    static void InitializeType(MyType& type);

    /// A subclass presets NemoFilter, the class of its render node, and NemoParameters, the comma-separated names of
    /// the parameters that the node receives. TextureStage is a number stored as text, coded unlike a shader's.
    static inline IMGEngine::ParameterIndex NemoFilter, NemoParameters, TextureStage;

    using Object::Object;
};

} // namespace IMGObjectsStandard
