#pragma once

#include <functional>

namespace Support {

/// Runs the main queue, and the toolkit's events if there are any, until nothing is due.
void RunMainQueue();

/// Runs the main queue until the condition holds. False after `seconds` of real time.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double seconds = 120);

/// Moves the clock on, stopping to run each task of the main queue as it falls due.
void AdvanceClock(double seconds);

void SetEventPump(std::function<void()> pump);

} // namespace Support
