#pragma once

#include <functional>
#include <memory>

namespace Base {

/// A delayed or repeating call on the main queue that ends with its owner. Main thread only.
/// Starting it again replaces the waiting call. The callback may stop, restart or destroy its timer.
class Timer {
public:
    void StartOnce(double seconds, std::function<void()> callback);

    /// Keeps to its beat; beats that were missed are not made up for.
    void StartRepeating(double interval, std::function<void()> callback);

    void Stop() { _run.reset(); }
    bool IsRunning() const;

    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&&) = default;

private:
    struct Run;
    static void Schedule(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> _run;
};

} // namespace Base
