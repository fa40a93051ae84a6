#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace Base {

/// The waiting tasks of one queue, ordered by when they fall due and then by when they came. Any thread.
/// Tasks are never run or destroyed under its lock, as either may post again.
class TaskList {
public:
    using Task = std::function<void()>;
    using Position = std::pair<double, uint64_t>;

    TaskList();
    ~TaskList();

    void Add(double delay, Task task);

    /// Lies after every task that is due, and before every task that is added later.
    Position Now();

    /// The first task if it lies before `limit`, else an empty one.
    Task TakeBefore(Position limit);

    /// Blocks until a task is due. Answers an empty one once the list is closed and none is.
    Task WaitAndTake();
    void WaitForTask(double seconds);
    std::optional<double> SecondsUntilNext() const;

    void Close();
    void Clear();
    void SetWakeHandler(std::function<void()> wake);
    static void WakeAll();

private:
    std::optional<double> SecondsUntilNextLocked() const;
    void WakeLocked();

    mutable std::mutex _mutex; ///< Guards all members.
    std::condition_variable _changed;
    std::map<Position, Task> _tasks;
    std::function<void()> _wake;
    uint64_t _added = 0;
    bool _closed = false;
};

} // namespace Base
