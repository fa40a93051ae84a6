#pragma once

#include "base/Timer.h"

#include <functional>

namespace Platform {

/// Warns once each time that the machine runs short of memory. Main thread only.
class MemoryWatch {
public:
    explicit MemoryWatch(std::function<void()> warn);

private:
    bool _wasShort = false;
    Base::Timer _timer;
};

} // namespace Platform
