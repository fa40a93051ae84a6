#pragma once

#include "nemo/device/IResource.h"

#include <mutex>
#include <vector>

namespace NemoRender {

/// Everything a device has made and somebody still holds, so that Shutdown can destroy it. Any thread.
class ResourceList {
public:
    template <class Resource>
    std::shared_ptr<Resource> Add(std::shared_ptr<Resource> resource)
    {
        Append(resource);
        return resource;
    }

    /// The resources that are neither gone nor destroyed, in order of creation.
    std::vector<std::shared_ptr<IResource>> GetLive() const;
    void ForgetExpired();

private:
    void Append(std::weak_ptr<IResource> resource);

    mutable std::mutex _mutex; ///< Guards _entries.
    std::vector<std::weak_ptr<IResource>> _entries;
};

} // namespace NemoRender
