#pragma once

#include <QTimer>

#include <atomic>

namespace UI {

/// Runs the main queue from Qt's event loop for as long as it lives. It sleeps while no task is due.
class MainLoop : public QObject {
public:
    MainLoop();

    /// Drops the tasks that still wait, while the views that they may hold can still be destroyed.
    ~MainLoop() override;

protected:
    void customEvent(QEvent* event) override;

private:
    void wake();
    void runDueTasks();

    QTimer _nextTask;
    std::atomic<bool> _wakeIsPosted = false;
};

} // namespace UI
