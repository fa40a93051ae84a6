#include "nemo/device/Selection.h"

namespace NemoRender {

Selection::~Selection()
{
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        // Deselecting would throw for a resource that was deselected or destroyed in the meantime.
        const ResourceState state = entry->resource->GetState();
        if (state == rsSelected || state == rsTarget)
            _render.DeSelectResource(entry->resource, entry->unit);
    }
}

void Selection::Select(const std::shared_ptr<IResourceGPU>& resource, int unit)
{
    _render.SelectResource(resource, unit);
    _entries.push_back({resource, unit});
}

void Selection::Target(const TexturePtr& texture)
{
    _render.TargetResource(texture, 0);
    if (texture)
        _entries.push_back({texture, 0});
}

} // namespace NemoRender
