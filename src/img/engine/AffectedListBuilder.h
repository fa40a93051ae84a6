#pragma once

#include "img/engine/Behavior.h"

#include <set>

namespace IMGEngine {

/// Selects and orders the objects and items that a behaviour acts on, as its Affects parameters and its Order ask,
/// and makes the behaviour an observer of them. Made for one build.
class AffectedListBuilder {
public:
    explicit AffectedListBuilder(Behavior& behavior)
        : _behavior(behavior)
    {
    }

    std::vector<Behavior::AffectedData> Build();

private:
    void AddObjects();
    void AddSiblings(const ObjectPtr& object);
    void AddChildren(const ObjectPtr& object, bool recursive);
    void AddObjectAndItems(const ObjectPtr& object, bool attached);
    bool Accepts(const ObjectPtr& object) const;
    void Observe(Object& object) const;
    std::vector<std::weak_ptr<ParameterList>> SelectItems(Object& object) const;
    std::string Text(long index) const;

    Behavior& _behavior;
    std::vector<Behavior::AffectedData> _entries;
    std::set<const Object*> _seenObjects;
    long _objectCount = 0;
};

} // namespace IMGEngine
