#pragma once

#include "img/engine/Enums.h"
#include "img/engine/Forward.h"

#include <string>
#include <vector>

namespace IMGEngine {

/// The objects to be told of changes of an object or a parameter. They are held weakly, and told in the order added.
class ObserverList {
public:
    void Add(const ObjectPtr& observer) { _observers.push_back(observer); }
    void Remove(const ObjectPtr& observer);
    bool Contains(const Object& observer) const;

    /// Drops the observers that are destroyed and tells the others, who may change the list meanwhile.
    void Notify(EventType event, const ObjectPtr& sender, const ObjectPtr& source, const std::string& parmName);

private:
    std::vector<std::weak_ptr<Object>> _observers;
};

} // namespace IMGEngine
