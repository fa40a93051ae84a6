#include "support/Waiting.h"

#include "base/Clock.h"
#include "base/Queue.h"

#include <chrono>

namespace Support {
namespace {

std::function<void()> g_eventPump;

void RunOnce()
{
    Base::MainQueue().RunDue();
    if (g_eventPump)
        g_eventPump();
}

} // namespace

void RunMainQueue()
{
    // Bounded, since a running clock can keep a fast timer due for ever.
    int rounds = 1000;
    do
        RunOnce();
    while (Base::MainQueue().SecondsUntilNext() == 0.0 && --rounds > 0);
}

bool WaitUntil(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Base::MainQueue().WaitForTask(0.002);
        RunOnce();
    }
    return true;
}

void AdvanceClock(double seconds)
{
    // A little more than asked, so that rounding never leaves a task just short of due.
    constexpr double nudge = 1e-9;

    RunMainQueue();
    while (seconds > 0) {
        const double step = std::min(seconds, Base::MainQueue().SecondsUntilNext().value_or(seconds));
        Base::Clock::Advance(step + nudge);
        seconds -= std::max(step, nudge);
        RunMainQueue();
    }
}

void SetEventPump(std::function<void()> pump)
{
    g_eventPump = std::move(pump);
}

} // namespace Support
