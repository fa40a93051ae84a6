#pragma once

#include "img/adapter/Guarded.h"
#include "img/engine/Object.h"

namespace IMGAdapter {

/// The base of the interfaces that are handles on one object, which they hold weakly.
template <class Interface>
class ObjectHandle : public Interface {
public:
    explicit ObjectHandle(const IMGEngine::ObjectPtr& object)
        : _object(object)
    {
    }

protected:
    /// Calls `operation` with the object, guarded. Answers `neutral` once the object is destroyed.
    template <class Result, class Operation>
    Result Ask(Result neutral, const Operation& operation) const
    {
        return Guarded(neutral, [&]() -> Result {
            const IMGEngine::ObjectPtr object = _object.lock();
            return object && !object->IsDestroyed() ? operation(*object) : neutral;
        });
    }

    /// Likewise with one of the object's interfaces. Also neutral for an object that lacks it.
    template <class Part, class Result, class Operation>
    Result AskAs(Result neutral, const Operation& operation) const
    {
        return Ask(neutral, [&](IMGEngine::Object& object) -> Result {
            Part* part = object.FindInterface<Part>();
            return part ? operation(*part) : neutral;
        });
    }

private:
    std::weak_ptr<IMGEngine::Object> _object;
};

/// Sets a stored value as an edit: recorded if a transaction is open, and leaving the bounds stale.
void EditParameter(IMGEngine::Object& object, const std::string& parmName, const IMGEngine::Value& value);

} // namespace IMGAdapter
