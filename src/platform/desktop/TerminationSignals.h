#pragma once

#include <QSocketNotifier>

#include <functional>

namespace Platform {

/// Turns SIGTERM and SIGINT into a call from the event loop. The same signal a second time ends the process at once.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> terminate);

private:
    QSocketNotifier _notifier;
};

} // namespace Platform
