#pragma once

/// The time that delays, timers and animations run on: steady, in seconds. Any thread.
namespace Base::Clock {

double Now();

/// For tests: while frozen, time passes only through Advance.
void SetFrozen(bool frozen);

/// For tests: jumps ahead. Serial queues notice at once, the main queue when it is next run.
void Advance(double seconds);

} // namespace Base::Clock
