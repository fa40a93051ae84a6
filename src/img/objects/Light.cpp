#include "img/objects/Light.h"

#include "img/engine/GraphFactory.h"
#include "img/objects/Geometry.h"
#include "img/objects/Scene.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

void Light::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"LightID", LightID, 0, "enumnumeric,0,1,2,3,4", "Light", usageConstant},
        {"Type", Type, "ltDirectional", "enumstring,Directional=ltDirectional,Point=ltPoint,Spotlight=ltSpot", "Light",
         usageConstant},
        {"Range", Range, 400.0, "slider,0,400,0.001", "Light"},
        {"Attenuation", Attenuation, 1.0, "slider,0,1000,0.001", "Light"},
        {"PositionX", PositionX, 0.0, "slider,-40,40,0.01,-4,4,0.01", "Position"},
        {"PositionY", PositionY, 0.0, "slider,-40,40,0.01,-4,4,0.01", "Position"},
        {"PositionZ", PositionZ, 95.0, "slider,-100,100,0.01,-100,100,0.01", "Position"},
        {"DirectionX", DirectionX, 0.0, "slider,-720,720,1.0", "Direction"},
        {"DirectionY", DirectionY, 0.0, "slider,-720,720,1.0", "Direction"},
        {"DirectionZ", DirectionZ, 0.0, "slider,-720,720,1.0", "Direction"},
        {"DiffuseRed", DiffuseRed, 1.0, "color", "Light Colors"},
        {"DiffuseGreen", DiffuseGreen, 1.0, "group", "Light Colors", usageGrouped},
        {"DiffuseBlue", DiffuseBlue, 1.0, "group", "Light Colors", usageGrouped},
        {"AmbientRed", AmbientRed, 0.3, "color", "Light Colors"},
        {"AmbientGreen", AmbientGreen, 0.3, "group", "Light Colors", usageGrouped},
        {"AmbientBlue", AmbientBlue, 0.3, "group", "Light Colors", usageGrouped},
        {"SpecularRed", SpecularRed, 1.0, "color", "Light Colors"},
        {"SpecularGreen", SpecularGreen, 1.0, "group", "Light Colors", usageGrouped},
        {"SpecularBlue", SpecularBlue, 1.0, "group", "Light Colors", usageGrouped},
        {"SpotInnerAngle", SpotInnerAngle, 20.0, "slider,-360,360,1.0", "SpotLight"},
        {"SpotOuterAngle", SpotOuterAngle, 25.0, "slider,-360,360,1.0", "SpotLight"},
        {"FalloffConstant", FalloffConstant, 0.0, "slider,0,3,0.001", "Falloff"},
        {"FalloffLinear", FalloffLinear, 0.02, "slider,0,1,0.001", "Falloff"},
        {"FalloffQuadratic", FalloffQuadratic, 0.0, "slider,0,3,0.001", "Falloff"},
    });
    type.AllowParentConnection({Scene::ClassName, ctObjectToLight});
    type.AllowParentConnection({Geometry::ClassName, ctObjectToLight});
}

bool Light::Initialize(bool create)
{
    // The render bridge sends only what is marked as changed.
    Parms()[Alive].SetIsCalcValueChanged(true);
    for (long index = LightID; index <= FalloffQuadratic; ++index)
        Parms()[index].SetIsCalcValueChanged(true);
    return Object::Initialize(create);
}

bool Light::ObserverUpdate(EventType event, const ObjectPtr&, const ObjectPtr& source, const std::string&)
{
    const bool parentChanged = event == etParentConnected || event == etParentDisconnected;
    if (!parentChanged || GetGraphFactory()->GetIMGMode() == imDefault)
        return false;

    source->Parms()["ForceLightUpdate"].SetValue(true);
    if (source->IsKindOf(Scene::ClassName)) {
        for (const ObjectPtr& geometry : GetGraphFactory()->GetObjects(Geometry::ClassName))
            geometry->Parms()[Geometry::ForceLightUpdate].SetValue(true);
    }
    return false;
}

} // namespace IMGObjectsStandard
