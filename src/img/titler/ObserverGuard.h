#pragma once

#include "img/engine/Object.h"

namespace IMGObjectsStandard {

/// While it lives, an object's ObserverUpdate is not called. Guards may nest.
class ObserverGuard {
public:
    explicit ObserverGuard(IMGEngine::Object& object)
        : _object(object)
        , _wasRaised(object.IsInObserverUpdate())
    {
        _object.SetIsInObserverUpdate(true);
    }
    ObserverGuard(const ObserverGuard&) = delete;
    ObserverGuard& operator=(const ObserverGuard&) = delete;
    ~ObserverGuard() { _object.SetIsInObserverUpdate(_wasRaised); }

private:
    IMGEngine::Object& _object;
    bool _wasRaised;
};

} // namespace IMGObjectsStandard
