#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Base {

class TaskList;

/// Runs tasks one after another on one thread, in the order in which they fall due. Post from any thread.
class Queue {
public:
    using Task = std::function<void()>;

    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    void Async(Task task);
    void After(double seconds, Task task);

    /// Returns when the task has run. Called on the queue itself, runs it at once.
    void Sync(const Task& task);

    bool IsCurrent() const { return std::this_thread::get_id() == _threadID; }
    const std::string& Label() const { return _label; }

    /// Makes every queue look at the clock again.
    static void WakeAll();

protected:
    explicit Queue(std::string label);
    ~Queue();

    const std::string _label;
    const std::shared_ptr<TaskList> _tasks;
    std::thread::id _threadID;
};

/// A queue with a thread of its own.
class SerialQueue final : public Queue {
public:
    explicit SerialQueue(std::string label);

    /// Finishes the tasks that are due and drops the delayed ones. Waits for that, unless one of them is the caller.
    ~SerialQueue();

private:
    std::thread _thread;
};

/// The main thread's queue. The application runs it from its event loop; a test runs it by hand.
class MainThreadQueue final : public Queue {
public:
    /// Runs the tasks that are due now, but not those that they post. A task may call this again.
    void RunDue();

    /// 0 when a task is due; empty when none waits.
    std::optional<double> SecondsUntilNext() const;

    /// Blocks until a task is due, at most for the given real time.
    void WaitForTask(double seconds);

    /// `wake` is called, on any thread, whenever SecondsUntilNext may have become smaller. It must not post here.
    void SetWakeHandler(std::function<void()> wake);

    /// Forgets all waiting tasks; for the end of the program or of a test.
    void Clear();

private:
    friend MainThreadQueue& MainQueue();
    MainThreadQueue();
};

MainThreadQueue& MainQueue();

inline bool IsMainThread()
{
    return MainQueue().IsCurrent();
}

} // namespace Base
