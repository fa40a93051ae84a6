#pragma once

#include "base/Timer.h"

#include <functional>

namespace Platform {

/// The permission that guards the photo library, since photos tell where they were taken. A desktop always grants it,
/// and no position is ever asked for. Main thread only.
class LocationManager {
public:
    enum class Authorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    /// The service is on, and the permission neither denied nor restricted.
    static bool IsAllowed() { return true; }

    explicit LocationManager(std::function<void(Authorization)> didChangeAuthorization)
        : _didChangeAuthorization(std::move(didChangeAuthorization))
    {
    }

    /// Asks for the permission. The answer comes after the current event.
    void StartUpdating()
    {
        _answer.StartOnce(0, [this] { _didChangeAuthorization(Authorization::Authorized); });
    }
    void StopUpdating() { _answer.Stop(); }

private:
    std::function<void(Authorization)> _didChangeAuthorization;
    Base::Timer _answer;
};

} // namespace Platform
