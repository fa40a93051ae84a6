#include "model/library/Enumeration.h"

#include "base/Log.h"
#include "base/Queue.h"
#include "model/library/AssetLibrary.h"
#include "model/library/LibraryProgress.h"

namespace LibraryModel {

Enumeration::Enumeration(AssetLibrary& library, bool cameraRollOnly, Base::Queue& slowLane)
    : _library(library)
    , _isCameraRollOnly(cameraRollOnly)
    , _slowLane(slowLane)
{
}

void Enumeration::Write(Step step)
{
    if (_isCameraRollOnly)
        WriteLater(std::move(step));
    else
        RunStep(step);
}

void Enumeration::WriteLater(Step step)
{
    Base::MainQueue().Async([self = shared_from_this(), step = std::move(step)] { self->RunStep(step); });
}

void Enumeration::ReadLater(std::function<void()> task)
{
    _slowLane.Async(std::move(task));
}

bool Enumeration::HasAssetForURL(const std::string& url)
{
    bool found = true;
    RunStep([&](AssetLibrary& library) { found = library.HasAssetForURL(url); });
    return found;
}

void Enumeration::BeginPhase(const char* text, const char* category, size_t total)
{
    Write([=](AssetLibrary&) {
        g_Library_ProgressCount = 0;
        g_Library_ProgressTotal = static_cast<int>(total);
        g_Library_ProgressCategory.Set(category);
        g_Library_ProgressText.Set(text);
    });
}

void Enumeration::Stop()
{
    RequestStop();
    const std::lock_guard waitForStep(_mutex);
}

void Enumeration::MarkEnded()
{
    const std::lock_guard lock(_mutex);
    _isEnumerating = false;
    _ended.notify_all();
}

bool Enumeration::WaitForStop(double seconds)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "WaitForStop");
    std::unique_lock lock(_mutex);
    return _ended.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !_isEnumerating; });
}

void Enumeration::RunStep(const Step& step)
{
    const std::lock_guard lock(_mutex);
    if (!_stopRequested)
        step(_library);
}

} // namespace LibraryModel
