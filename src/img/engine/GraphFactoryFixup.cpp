#include "img/engine/GraphFactory.h"

#include "base/Assert.h"

namespace IMGEngine {
namespace {

/// The node renderer winds these wipes the other way round.
bool HasReversedWinding(const Object& geometry)
{
    const Value& shape = geometry.Parms()["Shape"].GetValue();
    return geometry.IsKindOf("Wipe") && (shape.Contains("shRound") || shape.Contains("shAngle"));
}

void SwapCulledFace(Object& material)
{
    Parameter& cullMode = material.Parms()["CullMode"];
    if (cullMode.GetValue().Contains("cmBackFace"))
        cullMode.SetValue("cmFrontFace");
    else if (cullMode.GetValue().Contains("cmFrontFace"))
        cullMode.SetValue("cmBackFace");
}

void TrimToImage(Object& geometry, Object& material, const ObjectTime& imageTime)
{
    ObjectTime time = geometry.GetObjectTime();
    time.SetStart(std::max(time.GetStart(), imageTime.GetStart()));
    time.SetEnd(std::min(time.GetEnd(), imageTime.GetEnd()));
    geometry.SetObjectTime(time);
    material.SetObjectTime(time);
}

} // namespace

void GraphFactory::FixupSceneForNemo(const ObjectPtr& scene)
{
    KIV_ASSERT(scene);
    if (scene->Parms()["SceneVersion"].GetValue().AsLong() != 0)
        return;

    for (const ObjectPtr& geometry : GetObjects("Geometry")) {
        const ObjectPtr material = geometry->GetFirstChild(ctObjectToMaterial);
        if (!material)
            continue;

        if (HasReversedWinding(*geometry))
            SwapCulledFace(*material);
        if (const ObjectPtr image = GetObjectByID(material->Parms()["MainImage"].GetValue().AsID()))
            TrimToImage(*geometry, *material, image->GetObjectTime());
    }
    scene->Parms()["SceneVersion"].SetValue(1);
}

} // namespace IMGEngine
