#pragma once

#include <map>
#include <set>
#include <vector>

namespace TimelineModel {

class ProjectFile;
class Timeline;

/// The clips of a project that are not shown: those whose assets are no longer in the library, the transitions beside
/// them on a packed track, and what the layout then leaves out. Their rows stay in the file, so that they come back as
/// they were once their assets do. On a packed track a hidden clip keeps its place after the clip that came before it,
/// or after the one before that where the user removed it, while clips are added, moved and removed around it. On any
/// other track its start is its place.
///
/// Owned by the project's archive; callers hold the project's lock.
class HiddenClips {
public:
    void Clear();
    /// `order` holds the ids of a packed track's clips as they were read, the hidden ones among them.
    void AddTrack(int trackID, std::vector<int> order);
    /// `isAbsent` tells a clip whose asset is not in the library from those hidden with it.
    void Hide(int clipID, bool isAbsent);
    bool IsEmpty() const { return _hidden.empty(); }
    /// How many clips are hidden because their assets are not in the library.
    long GetAbsentCount() const { return _absentCount; }

    /// Writes the starts that put the hidden clips of each packed track into their places among the clips shown now.
    /// False when the file refused one.
    bool Store(const Timeline& timeline, ProjectFile& file);
    /// Keeps the places of the last `Store` from now on, once the file has kept them.
    void Keep() { _orders = _stored; }

private:
    /// Each hidden clip of `order` right after the last clip before it that is still `shown`.
    std::map<int, std::vector<int>> Followers(const std::vector<int>& order, const std::set<int>& shown) const;

    std::set<int> _hidden;
    long _absentCount = 0;
    std::map<int, std::vector<int>> _orders; ///< By track id: the ids of its clips, shown or hidden, in order.
    std::map<int, std::vector<int>> _stored; ///< The same as the last `Store` wrote it.
};

} // namespace TimelineModel
