#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Base {
class Queue;
}

namespace LibraryModel {

class AssetLibrary;

/// One device check or update on its way, and its only door to the library. Once `Stop` has returned the door is shut
/// for good, so whatever is left of a stopped run can neither write nor disturb a later run. The photos that an update
/// leaves to be read later (`SlowPhotos`) still come through it after the run has ended.
class Enumeration : public std::enable_shared_from_this<Enumeration> {
public:
    using Step = std::function<void(AssetLibrary&)>;

    /// A camera-roll-only update reads its files on the library queue, but writes on the main queue. `slowLane` is
    /// where the photos that are slow to read are handed over, and outlives the run.
    Enumeration(AssetLibrary& library, bool cameraRollOnly, Base::Queue& slowLane);

    bool IsCameraRollOnly() const { return _isCameraRollOnly; }
    bool IsStopRequested() const { return _stopRequested; }

    /// Library queue only. Steps run in order, but possibly later: they must own what they use.
    void Write(Step step);
    /// Any thread. Runs the step on the main queue, after the writes before it; as the browser reads there, it sees
    /// the step's change between two of its reads, never amid one.
    void WriteLater(Step step);
    /// Runs the task on the slow lane.
    void ReadLater(std::function<void()> task);
    /// True once the run is stopped, since nothing needs reading any more then.
    bool HasAssetForURL(const std::string& url);

    /// Shows a new phase, with nothing of it done.
    void BeginPhase(const char* text, const char* category, size_t total);

    /// Waits for a step under way, so the caller must not hold the library's lock.
    void Stop();
    /// Waits for nothing: for a caller that holds the library's lock, and so keeps the step under way out by itself.
    void RequestStop() { _stopRequested = true; }

    /// Says that the run's block has left the library queue.
    void MarkEnded();
    /// Waits for that, never for the main queue. False when the time ran out.
    bool WaitForStop(double seconds);

private:
    void RunStep(const Step& step);

    AssetLibrary& _library;
    const bool _isCameraRollOnly;
    Base::Queue& _slowLane;
    std::atomic<bool> _stopRequested = false;

    std::mutex _mutex; ///< Held during each step; guards `_isEnumerating`. Taken before the library's lock.
    std::condition_variable _ended;
    bool _isEnumerating = true;
};

} // namespace LibraryModel
