#include "base/Timer.h"

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/Queue.h"

#include <cmath>
#include <utility>

namespace Base {

struct Timer::Run {
    std::function<void()> callback; ///< Empty once a single call has been made.
    double due;
    double interval; ///< 0 for a single call.
};

void Timer::StartOnce(double seconds, std::function<void()> callback)
{
    _run = std::make_shared<Run>(Run{std::move(callback), Clock::Now() + seconds, 0});
    Schedule(_run);
}

void Timer::StartRepeating(double interval, std::function<void()> callback)
{
    KIV_ASSERT(interval > 0);
    _run = std::make_shared<Run>(Run{std::move(callback), Clock::Now() + interval, interval});
    Schedule(_run);
}

bool Timer::IsRunning() const
{
    return _run && _run->callback;
}

void Timer::Schedule(const std::shared_ptr<Run>& run)
{
    MainQueue().After(run->due - Clock::Now(), [weak = std::weak_ptr(run)] {
        const std::shared_ptr<Run> current = weak.lock();
        if (!current)
            return;
        if (current->interval == 0)
            return std::exchange(current->callback, nullptr)();

        const double missed = std::floor(std::max(0.0, Clock::Now() - current->due) / current->interval);
        current->due += (missed + 1) * current->interval;
        Schedule(current);
        current->callback();
    });
}

} // namespace Base
