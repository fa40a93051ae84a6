#pragma once

#include "base/Timer.h"

#include <functional>

namespace UI {

/// The time between two pictures of anything that moves by itself, in seconds.
inline constexpr double kFrameInterval = 1.0 / 60;

/// Reports an eased progress from 0 to 1, frame by frame, on the program's clock. It stops when destroyed.
class Tween {
public:
    /// Replaces a run under way, whose `done` is dropped. The last step is exactly 1.
    void start(double seconds, std::function<void(double progress)> step, std::function<void()> done = {});
    void stop();
    bool isRunning() const { return _running; }

private:
    Base::Timer _timer;
    bool _running = false;
};

} // namespace UI
