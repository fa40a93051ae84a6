#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// The base of the per-pixel operations that work on one image of a material. A shader only holds texts and parameters;
/// the render bridge puts them into a custom filter node.
class Shader : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Shader";
    using MyType =
        IMGEngine::TypeOf<Shader, Object, IMGEngine::DoNotShowType | IMGEngine::BaseClass | IMGEngine::NemoDeprecated>;
    static void InitializeType(MyType& type);

    /// TextureStage is a number stored as text: 0 for the main image, 1 for the secondary, 5 for the shape. For the
    /// others see Program.
    static inline IMGEngine::ParameterIndex ShaderNames, Parameters3DServer, Initial3DServer, TextureStage,
        NemoAdditionalParameters, NemoPixelOperation;

    using Object::Object;

protected:
    /// What a subclass presets. Documents never hold it.
    struct Program {
        /// ShaderNames: the file of an older renderer, only carried.
        const char* file = "";
        /// Parameters3DServer, in groups of four. The first names a parameter and the uniform that receives it
        /// unchanged; register, scale and offset are the older renderer's.
        const char* uniforms = "";
        /// Initial3DServer, only carried.
        const char* initialRegisters = "";
        /// NemoAdditionalParameters: GLSL ES declarations.
        const char* declarations = "";
        /// NemoPixelOperation: statements that sample `sampler0` around `OutTexCoord0` and set `color`.
        const char* operation = "";
    };

    void SetProgram(const Program& program);
    /// Lets editors choose the stage of this type's objects, and documents keep it.
    static void ExposeTextureStage(IMGEngine::ObjectType& type);
};

} // namespace IMGObjectsStandard
