#include "img/objects/Shader.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

namespace {

constexpr char kStageRange[] = "enumstring,Main Image=0,Secondary Image=1,Shape Image=5";

} // namespace

void Shader::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"ShaderNames", ShaderNames, "", "string", "", usageInternal | usageNoSerialize},
        {"Parameters3DServer", Parameters3DServer, "", "string", "", usageInternal | usageNoSerialize},
        {"Initial3DServer", Initial3DServer, "", "string", "", usageInternal | usageNoSerialize},
        {"TextureStage", TextureStage, "0", kStageRange, "", usageInternal | usageNoSerialize},
        {"NemoAdditionalParameters", NemoAdditionalParameters, "", "string", "", usageInternal | usageNoSerialize},
        {"NemoPixelOperation", NemoPixelOperation, "", "string", "", usageInternal | usageNoSerialize},
    });
    type.AllowParentConnection({"Material", ctMaterialToShader});
}

void Shader::SetProgram(const Program& program)
{
    Parms()[ShaderNames].SetValue(program.file);
    Parms()[Parameters3DServer].SetValue(program.uniforms);
    Parms()[Initial3DServer].SetValue(program.initialRegisters);
    Parms()[NemoAdditionalParameters].SetValue(program.declarations);
    Parms()[NemoPixelOperation].SetValue(program.operation);
}

void Shader::ExposeTextureStage(ObjectType& type)
{
    type.GetParameterTypeForUpdate(TextureStage)->SetUsage(usageConstant);
}

} // namespace IMGObjectsStandard
