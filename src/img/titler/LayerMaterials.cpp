#include "img/titler/LayerMaterials.h"

#include "img/engine/GraphFactory.h"

#include <algorithm>
#include <utility>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

ObjectPtr InGraph(const std::weak_ptr<Object>& reference)
{
    const ObjectPtr object = reference.lock();
    return object && !object->IsDestroyed() ? object : nullptr;
}

} // namespace

LayerMaterials::LayerMaterials(Object& layer)
    : _layer(layer)
{
}

ObjectPtr LayerMaterials::GetDefault() const
{
    return InGraph(_defaultMaterial);
}

ObjectPtr LayerMaterials::Find(const Object& detail) const
{
    const auto entry = _materialsByDetail.find(detail.GetObjectID());
    return entry != _materialsByDetail.end() ? InGraph(entry->second) : nullptr;
}

bool LayerMaterials::Cover(const Details& details) const
{
    return GetDefault() && std::ranges::all_of(details, [&](const ObjectPtr& detail) { return !!Find(*detail); });
}

void LayerMaterials::Update(const Details& details)
{
    if (!GetDefault())
        _defaultMaterial = Create(kNoID);

    auto unused = std::exchange(_materialsByDetail, {});
    for (const ObjectPtr& detail : details) {
        const long detailID = detail->GetObjectID();
        _materialsByDetail.insert(unused.extract(detailID));
        if (!Find(*detail))
            _materialsByDetail[detailID] = Create(detailID);
    }
    for (const auto& [detailID, material] : unused)
        _layer.GetGraphFactory()->DestroyObject(material.lock());
}

void LayerMaterials::DestroyAll()
{
    for (const ObjectPtr& material : _layer.GetChildObjects(ctObjectToMaterial)) {
        if (material->IsDependent())
            _layer.GetGraphFactory()->DestroyObject(material);
    }
    _defaultMaterial.reset();
    _materialsByDetail.clear();
}

ObjectPtr LayerMaterials::Create(long detailID) const
{
    GraphFactory& factory = *_layer.GetGraphFactory();
    const ObjectPtr material = factory.CreateObject("Material");
    material->SetIsDependent(true);
    material->SetNoSerialize(true);
    material->Parms()["UseLighting"].SetValue(false);
    material->Parms()["DetailID"].SetValue(detailID);
    factory.CreateConnection(ctObjectToMaterial, _layer.GetThisPtr(), material);
    return material;
}

} // namespace IMGObjectsStandard
