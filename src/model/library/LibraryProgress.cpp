#include "model/library/LibraryProgress.h"

SharedText g_Library_ProgressText("PROGRESS_WAIT");
SharedText g_Library_ProgressCategory;
std::atomic<int> g_Library_ProgressCount;
std::atomic<int> g_Library_ProgressTotal;
std::atomic<bool> g_Library_HasStarted;
std::atomic<bool> g_Library_HadFailures;
std::atomic<bool> g_Library_HasLocationServices;

SharedText::SharedText(std::string text)
    : _text(std::move(text))
{
}

std::string SharedText::Get() const
{
    const std::lock_guard lock(_mutex);
    return _text;
}

void SharedText::Set(std::string text)
{
    Observer observer;
    {
        const std::lock_guard lock(_mutex);
        _text = text;
        observer = _observer;
    }
    if (observer)
        observer(text);
}

void SharedText::SetObserver(Observer observer)
{
    const std::lock_guard lock(_mutex);
    _observer = std::move(observer);
}
