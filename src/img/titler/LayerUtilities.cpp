#include "img/titler/LayerUtilities.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/IFixupCallback.h"
#include "img/engine/Transform.h"

using namespace IMGEngine;

namespace IMGObjectsStandard {

std::optional<double> GetDisplayAspect(const GraphFactory& factory)
{
    const ObjectPtr scene = factory.GetCurrentScene();
    if (!scene)
        return std::nullopt;

    const auto value = [&](const char* name) { return scene->Parms()[name].GetValue().AsDouble(); };
    const double width = value("SceneWidth") * value("ScenePixelAspect");
    const double height = value("SceneHeight");
    return width > 0 && height > 0 ? std::optional(width / height) : std::nullopt;
}

void AdjustForNarrowScene(Object& layer, double positionX)
{
    constexpr double kNarrowestWideAspect = 1.5;
    const std::optional<double> aspect = GetDisplayAspect(*layer.GetGraphFactory());
    if (positionX != 0 && aspect && *aspect < kNarrowestWideAspect)
        layer.Parms()[Transform::PositionX].SetValue(positionX);
}

void FixUpObjectIDs(Object& object, std::initializer_list<long> parameters, const IFixupCallback& fixup)
{
    for (const long index : parameters) {
        Parameter& id = object.Parms()[index];
        id.SetValue(fixup.GetFixupObjectID(id.GetValue().AsID()));
    }
}

} // namespace IMGObjectsStandard
