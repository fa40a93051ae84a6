#include "base/TaskList.h"

#include "base/Clock.h"

#include <set>

namespace Base {
namespace {

struct AllLists {
    std::mutex mutex;
    std::set<TaskList*> lists;
};

/// Never destroyed: a queue's thread may end after the program's statics.
AllLists& All()
{
    static auto& all = *new AllLists;
    return all;
}

using Seconds = std::chrono::duration<double>;

} // namespace

TaskList::TaskList()
{
    const std::scoped_lock lock(All().mutex);
    All().lists.insert(this);
}

TaskList::~TaskList()
{
    const std::scoped_lock lock(All().mutex);
    All().lists.erase(this);
}

void TaskList::Add(double delay, Task task)
{
    const std::scoped_lock lock(_mutex);
    const auto added = _tasks.emplace(Position{Clock::Now() + std::max(0.0, delay), _added++}, std::move(task)).first;
    if (added == _tasks.begin())
        WakeLocked();
}

TaskList::Position TaskList::Now()
{
    const std::scoped_lock lock(_mutex);
    return {Clock::Now(), _added};
}

TaskList::Task TaskList::TakeBefore(Position limit)
{
    const std::scoped_lock lock(_mutex);
    if (_tasks.empty() || _tasks.begin()->first >= limit)
        return {};
    return std::move(_tasks.extract(_tasks.begin()).mapped());
}

TaskList::Task TaskList::WaitAndTake()
{
    std::unique_lock lock(_mutex);
    while (true) {
        const auto wait = SecondsUntilNextLocked();
        if (wait == 0.0)
            return std::move(_tasks.extract(_tasks.begin()).mapped());
        if (_closed)
            return {};
        if (wait)
            _changed.wait_for(lock, Seconds(*wait));
        else
            _changed.wait(lock);
    }
}

void TaskList::WaitForTask(double seconds)
{
    std::unique_lock lock(_mutex);
    const double wait = std::min(seconds, SecondsUntilNextLocked().value_or(seconds));
    if (wait > 0)
        _changed.wait_for(lock, Seconds(wait));
}

std::optional<double> TaskList::SecondsUntilNext() const
{
    const std::scoped_lock lock(_mutex);
    return SecondsUntilNextLocked();
}

void TaskList::Close()
{
    const std::scoped_lock lock(_mutex);
    _closed = true;
    WakeLocked();
}

void TaskList::Clear()
{
    decltype(_tasks) dropped;
    const std::scoped_lock lock(_mutex);
    dropped.swap(_tasks);
}

void TaskList::SetWakeHandler(std::function<void()> wake)
{
    const std::scoped_lock lock(_mutex);
    _wake = std::move(wake);
    WakeLocked();
}

void TaskList::WakeAll()
{
    const std::scoped_lock allLock(All().mutex);
    for (TaskList* list : All().lists) {
        const std::scoped_lock lock(list->_mutex);
        list->WakeLocked();
    }
}

std::optional<double> TaskList::SecondsUntilNextLocked() const
{
    if (_tasks.empty())
        return std::nullopt;
    return std::max(0.0, _tasks.begin()->first.first - Clock::Now());
}

void TaskList::WakeLocked()
{
    _changed.notify_all();
    if (_wake)
        _wake();
}

} // namespace Base
