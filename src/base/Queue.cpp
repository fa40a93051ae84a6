#include "base/Queue.h"

#include "base/Assert.h"
#include "base/TaskList.h"

#include <future>
#include <pthread.h>

namespace Base {
namespace {

const std::thread::id g_mainThreadID = std::this_thread::get_id();

/// Thread names hold 15 bytes, so a label's last component stands for it.
void NameThisThread(const std::string& label)
{
    pthread_setname_np(pthread_self(), label.substr(label.rfind('.') + 1, 15).c_str());
}

} // namespace

Queue::Queue(std::string label)
    : _label(std::move(label))
    , _tasks(std::make_shared<TaskList>())
{
}

Queue::~Queue() = default;

void Queue::Async(Task task)
{
    After(0, std::move(task));
}

void Queue::After(double seconds, Task task)
{
    KIV_ASSERT(task);
    _tasks->Add(seconds, std::move(task));
}

void Queue::Sync(const Task& task)
{
    if (IsCurrent())
        return task();

    // A task that is dropped breaks its promise, which also ends the wait.
    auto done = std::make_shared<std::promise<void>>();
    const std::future<void> finished = done->get_future();
    Async([&task, done = std::move(done)] {
        task();
        done->set_value();
    });
    finished.wait();
}

void Queue::WakeAll()
{
    TaskList::WakeAll();
}

SerialQueue::SerialQueue(std::string label)
    : Queue(std::move(label))
    , _thread([tasks = _tasks, name = _label] {
        NameThisThread(name);
        while (const Task task = tasks->WaitAndTake())
            task();
    })
{
    _threadID = _thread.get_id();
}

SerialQueue::~SerialQueue()
{
    _tasks->Close();
    if (IsCurrent())
        _thread.detach();
    else
        _thread.join();
}

MainThreadQueue::MainThreadQueue()
    : Queue("main")
{
    // Before this file's statics are set up, only the main thread runs.
    _threadID = g_mainThreadID == std::thread::id() ? std::this_thread::get_id() : g_mainThreadID;
}

void MainThreadQueue::RunDue()
{
    KIV_ASSERT(IsCurrent());
    const TaskList::Position limit = _tasks->Now();
    while (const Task task = _tasks->TakeBefore(limit))
        task();
}

std::optional<double> MainThreadQueue::SecondsUntilNext() const
{
    return _tasks->SecondsUntilNext();
}

void MainThreadQueue::WaitForTask(double seconds)
{
    _tasks->WaitForTask(seconds);
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake)
{
    _tasks->SetWakeHandler(std::move(wake));
}

void MainThreadQueue::Clear()
{
    _tasks->Clear();
}

MainThreadQueue& MainQueue()
{
    // Never destroyed: other queues may post to it while the program ends.
    static auto& queue = *new MainThreadQueue;
    return queue;
}

} // namespace Base
