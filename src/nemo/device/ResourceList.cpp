#include "nemo/device/ResourceList.h"

namespace NemoRender {
namespace {

void EraseExpired(std::vector<std::weak_ptr<IResource>>& entries)
{
    std::erase_if(entries, [](const auto& entry) { return entry.expired(); });
}

} // namespace

void ResourceList::Append(std::weak_ptr<IResource> resource)
{
    const std::lock_guard lock(_mutex);
    if (_entries.size() == _entries.capacity())
        EraseExpired(_entries);
    _entries.push_back(std::move(resource));
}

std::vector<std::shared_ptr<IResource>> ResourceList::GetLive() const
{
    const std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<IResource>> live;
    for (const auto& entry : _entries) {
        if (auto resource = entry.lock(); resource && resource->GetState() != rsDestroyed)
            live.push_back(std::move(resource));
    }
    return live;
}

void ResourceList::ForgetExpired()
{
    const std::lock_guard lock(_mutex);
    EraseExpired(_entries);
}

} // namespace NemoRender
