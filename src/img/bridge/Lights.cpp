#include "img/bridge/Lights.h"

#include "base/Text.h"
#include "nemo/core/Light.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr Forwarded kLightParameters[] = {
    {"PositionX"},
    {"PositionY"},
    {"PositionZ"},
    {"DirectionX", "RotationX"},
    {"DirectionY", "RotationY"},
    {"DirectionZ", "RotationZ"},
    {"DiffuseRed"},
    {"DiffuseGreen"},
    {"DiffuseBlue"},
    {"AmbientRed"},
    {"AmbientGreen"},
    {"AmbientBlue"},
    {"SpecularRed"},
    {"SpecularGreen"},
    {"SpecularBlue"},
    {"SpotInnerAngle", "SpotInner"},
    {"SpotOuterAngle", "SpotOuter"},
    {"FalloffConstant"},
    {"FalloffLinear"},
    {"FalloffQuadratic"},
};

void SetInSlot(RenderNode& node, long slot, std::string_view name, Nemo::Value value)
{
    node.Set(Base::Format("lights[%ld].", slot).append(name), std::move(value));
}

} // namespace

void SetLights(const Object& owner, RenderNode& node, bool useDefault)
{
    const std::vector<ObjectPtr> lights = owner.GetChildObjects(ctObjectToLight);
    if (lights.empty()) {
        if (useDefault)
            SetInSlot(node, 0, "LightType", int32_t{Nemo::lightDirectional});
        return;
    }

    constexpr auto slotCount = static_cast<long>(Nemo::kLightCount);
    for (long slot = 0; slot < slotCount; ++slot)
        SetInSlot(node, slot, "LightType", int32_t{Nemo::lightNone});

    for (const ObjectPtr& light : lights) {
        const long slot = Calc(*light, "LightID").AsLong();
        if (slot < 0 || slot >= slotCount || !IsShown(*light))
            continue;
        SetInSlot(node, slot, "LightType", CalcChoice(*light, "Type"));
        for (const auto& [from, to] : kLightParameters)
            SetInSlot(node, slot, to, Calc(*light, from).AsDouble());
    }
}

} // namespace IMGRenderNemo
