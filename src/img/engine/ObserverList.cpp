#include "img/engine/ObserverList.h"

#include "img/engine/Object.h"

#include <algorithm>

namespace IMGEngine {
namespace {

ObjectPtr LockIfLive(const std::weak_ptr<Object>& entry)
{
    ObjectPtr observer = entry.lock();
    return observer && !observer->IsDestroyed() ? observer : nullptr;
}

} // namespace

void ObserverList::Remove(const ObjectPtr& observer)
{
    std::erase_if(_observers, [&](const auto& entry) { return entry.lock() == observer; });
}

bool ObserverList::Contains(const Object& observer) const
{
    return std::ranges::any_of(_observers, [&](const auto& entry) { return entry.lock().get() == &observer; });
}

void ObserverList::Notify(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                          const std::string& parmName)
{
    std::erase_if(_observers, [](const auto& entry) { return !LockIfLive(entry); });

    const auto observers = _observers;
    for (const auto& entry : observers) {
        if (const ObjectPtr observer = LockIfLive(entry))
            observer->ReceiveUpdate(event, sender, source, parmName);
    }
}

} // namespace IMGEngine
