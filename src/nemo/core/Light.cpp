#include "nemo/core/Light.h"

namespace Nemo {
namespace {

constexpr LightField kLightFields[] = {
    {"LightType", &Light::lightType},
    {"RotationX", &Light::rotationX},
    {"RotationY", &Light::rotationY},
    {"RotationZ", &Light::rotationZ},
    {"PositionX", &Light::positionX},
    {"PositionY", &Light::positionY},
    {"PositionZ", &Light::positionZ},
    {"DiffuseRed", &Light::diffuseRed},
    {"DiffuseGreen", &Light::diffuseGreen},
    {"DiffuseBlue", &Light::diffuseBlue},
    {"SpecularRed", &Light::specularRed},
    {"SpecularGreen", &Light::specularGreen},
    {"SpecularBlue", &Light::specularBlue},
    {"AmbientRed", &Light::ambientRed},
    {"AmbientGreen", &Light::ambientGreen},
    {"AmbientBlue", &Light::ambientBlue},
    {"FalloffConstant", &Light::falloffConstant},
    {"FalloffLinear", &Light::falloffLinear},
    {"FalloffQuadratic", &Light::falloffQuadratic},
    {"SpotOuter", &Light::spotOuter},
    {"SpotInner", &Light::spotInner},
};

} // namespace

std::span<const LightField> GetLightFields()
{
    return kLightFields;
}

bool LightTypeWatch::HaveChanged(const Lights& lights)
{
    bool changed = false;
    for (size_t index = 0; index < kLightCount; ++index) {
        changed |= _lastLightTypes[index] != lights[index].lightType;
        _lastLightTypes[index] = lights[index].lightType;
    }
    return changed;
}

} // namespace Nemo
