#pragma once

#include "nemo/core/ParmMap.h"
#include "nemo/core/Value.h"

#include <array>

namespace Nemo {

enum LightType : int32_t { lightNone = -1, lightDirectional, lightPoint, lightSpot };

/// The parameters of one light of a scene or a geometry node. Angles are in degrees.
struct Light {
    Value lightType = int32_t(lightNone);
    Value rotationX = 0.0, rotationY = 0.0, rotationZ = 0.0;
    /// x and y in frames at distance 100, z in camera units.
    Value positionX = 0.0, positionY = 0.0, positionZ = 95.0;
    Value diffuseRed = 1.0, diffuseGreen = 1.0, diffuseBlue = 1.0;
    Value specularRed = 1.0, specularGreen = 1.0, specularBlue = 1.0;
    Value ambientRed = 0.3, ambientGreen = 0.3, ambientBlue = 0.3;
    /// The light is divided by constant + linear * d + quadratic * d * d at distance d.
    Value falloffConstant = 0.0, falloffLinear = 0.02, falloffQuadratic = 0.0;
    Value spotOuter = 25.0, spotInner = 20.0;

    LightType GetType() const { return LightType(int32_t(lightType)); }
    bool IsActive() const { return GetType() != lightNone; }
};

inline constexpr size_t kLightCount = 4;
using Lights = std::array<Light, kLightCount>;

struct LightField {
    const char* name;
    Value Light::*member;
};

/// Every member of Light with its parameter name.
std::span<const LightField> GetLightFields();

/// Registers "lights[0].LightType" to "lights[3].SpotInner".
template <class Owner, class Derived>
void AddLightMappings(ParmMap<Owner>& map, Lights Derived::*lights)
{
    for (size_t index = 0; index < kLightCount; ++index) {
        for (const LightField& field : GetLightFields()) {
            map.AddParameter("lights[" + std::to_string(index) + "]." + field.name, [=](Owner& owner) -> Value& {
                return (static_cast<Derived&>(owner).*lights)[index].*field.member;
            });
        }
    }
}

/// Notices when the type of a light changes, which is what a shader's text depends on.
class LightTypeWatch {
public:
    /// Compares with the previous call. True the first time.
    bool HaveChanged(const Lights& lights);

private:
    std::array<Value, kLightCount> _lastLightTypes;
};

} // namespace Nemo
