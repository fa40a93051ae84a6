#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// A directional, point or spot light below a scene or a geometry. The render bridge does the lighting; the light sees
/// to it that the bridge hears of its values, and of its coming and going.
class Light : public IMGEngine::Object {
public:
    static constexpr char ClassName[] = "Light";
    using MyType = IMGEngine::TypeOf<Light, Object, IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// LightID is the slot that the light takes in its parent. Directions and angles are degrees.
    static inline IMGEngine::ParameterIndex LightID, Type, Range, Attenuation, PositionX, PositionY, PositionZ,
        DirectionX, DirectionY, DirectionZ, DiffuseRed, DiffuseGreen, DiffuseBlue, AmbientRed, AmbientGreen,
        AmbientBlue, SpecularRed, SpecularGreen, SpecularBlue, SpotInnerAngle, SpotOuterAngle, FalloffConstant,
        FalloffLinear, FalloffQuadratic;

    using Object::Object;

    bool Initialize(bool create) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
};

} // namespace IMGObjectsStandard
