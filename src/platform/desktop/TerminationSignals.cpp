#include "platform/desktop/TerminationSignals.h"

#include <csignal>
#include <sys/eventfd.h>

namespace Platform {

namespace {

/// Stays open to the end, as a signal may come at any time.
const int g_event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> terminate)
    : _notifier(g_event, QSocketNotifier::Read)
{
    QObject::connect(&_notifier, &QSocketNotifier::activated, [this, terminate = std::move(terminate)] {
        _notifier.setEnabled(false);
        terminate();
    });

    struct sigaction action = {};
    action.sa_handler = [](int) { eventfd_write(g_event, 1); };
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int number : {SIGTERM, SIGINT})
        sigaction(number, &action, nullptr);
}

} // namespace Platform
