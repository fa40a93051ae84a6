#pragma once

#include "nemo/core/NemoException.h"
#include "nemo/device/IResource.h"

#include <algorithm>
#include <initializer_list>

// What the device's resources check before they act.
namespace NemoRender {

inline void RequireState(const IResource& resource, std::initializer_list<ResourceState> accepted)
{
    if (std::ranges::find(accepted, resource.GetState()) == accepted.end())
        throw Nemo::NemoException(Nemo::ecInvalidState);
}

/// The resource as a `Kind`; throws ecInvalidParameter if it is something else.
template <class Kind, class Resource>
Kind& RequireKind(Resource& resource)
{
    auto* kind = dynamic_cast<Kind*>(&resource);
    if (!kind)
        throw Nemo::NemoException(Nemo::ecInvalidParameter);
    return *kind;
}

/// The bytes that an update writes, where a `size` of 0 means all; throws ecInvalidParameter if they do not fit.
inline size_t RequireRoom(size_t size, size_t offset, size_t capacity)
{
    const size_t wanted = size == 0 ? capacity : size;
    if (wanted > capacity || offset > capacity - wanted)
        throw Nemo::NemoException(Nemo::ecInvalidParameter);
    return wanted;
}

} // namespace NemoRender
