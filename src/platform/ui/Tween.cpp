#include "platform/ui/Tween.h"

#include "base/Clock.h"

#include <cmath>
#include <numbers>

namespace UI {

void Tween::start(double seconds, std::function<void(double)> step, std::function<void()> done)
{
    _running = true;
    const double startTime = Base::Clock::Now();
    _timer.StartRepeating(kFrameInterval, [this, seconds, startTime, step = std::move(step), done = std::move(done)] {
        const double elapsed = Base::Clock::Now() - startTime;
        if (elapsed < seconds)
            return step((1 - std::cos(std::numbers::pi * elapsed / seconds)) / 2);

        stop();
        step(1);
        if (done)
            done();
    });
}

void Tween::stop()
{
    _running = false;
    _timer.Stop();
}

} // namespace UI
