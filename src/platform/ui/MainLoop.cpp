#include "platform/ui/MainLoop.h"

#include "base/Queue.h"
#include "platform/ui/ReleasePool.h"

#include <QCoreApplication>

#include <cmath>

namespace UI {

MainLoop::MainLoop()
{
    _nextTask.setSingleShot(true);
    _nextTask.setTimerType(Qt::PreciseTimer);
    connect(&_nextTask, &QTimer::timeout, this, &MainLoop::runDueTasks);
    Base::MainQueue().SetWakeHandler([this] { wake(); });
}

MainLoop::~MainLoop()
{
    Base::MainQueue().SetWakeHandler(nullptr);
    Base::MainQueue().Clear();
    drainReleasePool();
}

void MainLoop::wake()
{
    // Ahead of the repaint that the same change has asked for, so that layout comes first.
    if (!_wakeIsPosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
}

void MainLoop::customEvent(QEvent*)
{
    _wakeIsPosted = false;
    runDueTasks();
}

void MainLoop::runDueTasks()
{
    // A change posts a notification, whose observers ask for layout: one picture should show all three. Further
    // rounds wait their turn, so that input is never starved.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round)
        Base::MainQueue().RunDue();

    constexpr double kLongestSleep = 3600;
    if (const std::optional<double> seconds = Base::MainQueue().SecondsUntilNext())
        _nextTask.start(static_cast<int>(std::ceil(std::min(*seconds, kLongestSleep) * 1000)));
    else
        _nextTask.stop();
}

} // namespace UI
