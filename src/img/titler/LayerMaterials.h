#pragma once

#include "img/engine/Forward.h"

#include <map>
#include <vector>

namespace IMGObjectsStandard {

/// The materials of a text or a shape layer: one for each detail in use, and a default one for what has no look.
///
/// They are dependent children of the layer and stay out of documents. The graph owns them, so an undo or an editor
/// can destroy one at any time; it then counts as missing.
class LayerMaterials {
public:
    using Details = std::vector<IMGEngine::ObjectPtr>;

    explicit LayerMaterials(IMGEngine::Object& layer);

    /// Both answer null for a missing material.
    IMGEngine::ObjectPtr GetDefault() const;
    IMGEngine::ObjectPtr Find(const IMGEngine::Object& detail) const;
    /// Whether nothing is missing for these details.
    bool Cover(const Details& details) const;

    /// Creates what is missing for these details, and destroys the materials of all others.
    void Update(const Details& details);
    /// Also destroys those that an undo or a state snapshot brought back.
    void DestroyAll();

private:
    IMGEngine::ObjectPtr Create(long detailID) const;

    IMGEngine::Object& _layer;
    std::weak_ptr<IMGEngine::Object> _defaultMaterial;
    std::map<long, std::weak_ptr<IMGEngine::Object>> _materialsByDetail;
};

} // namespace IMGObjectsStandard
