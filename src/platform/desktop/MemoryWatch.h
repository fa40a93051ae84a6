#pragma once

#include "base/Timer.h"

#include <functional>

namespace Platform {

/// Hands freed memory back to the system now and then, and warns once each time that the machine runs short of it.
/// Main thread only.
class MemoryWatch {
public:
    explicit MemoryWatch(std::function<void()> warn);

private:
    bool _wasShort = false;
    Base::Timer _timer;
};

} // namespace Platform
