#pragma once

#include <memory>
#include <mutex>

namespace TimelineModel {

class TimelineArchive;

/// The id of a track, clip or media that has no row in the project file.
inline constexpr int kNotStored = -1;

/// Ties a timeline and its tracks, clips and media to their project's lock and file. Copies share both. The timeline
/// takes the file away when it goes, so an object that outlives its project writes nothing.
///
/// The lock guards the state of all those objects and the file. It is held for one call, never for a whole undo step,
/// and never while the title engine is called.
class ProjectLink {
public:
    using Guard = std::unique_lock<std::recursive_mutex>;

    [[nodiscard]] Guard Lock() const { return Guard(_shared->mutex); }

    /// Copies a member under the lock.
    template <typename T>
    T Read(const T& member) const
    {
        const Guard lock = Lock();
        return member;
    }

    /// Assigns a member under the lock.
    template <typename T>
    void Write(T& member, T value) const
    {
        const Guard lock = Lock();
        member = std::move(value);
    }

    /// Null for a project without a file. Hold the lock while using it.
    TimelineArchive* GetArchive() const { return _shared->archive; }
    void SetArchive(TimelineArchive* archive) { _shared->archive = archive; }

private:
    struct Shared {
        std::recursive_mutex mutex;
        TimelineArchive* archive = nullptr;
    };

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

} // namespace TimelineModel
