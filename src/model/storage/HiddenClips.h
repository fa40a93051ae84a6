#pragma once

#include "model/storage/ProjectRows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace TimelineModel {

class Clip;
class Timeline;

/// Why a clip of the project is not shown.
enum class HiddenReason {
    /// Its asset is no longer in the library, nor its file where it was: it was moved or removed.
    Absent,
    /// Its file is in the media folders again, but its asset is not yet back in the library.
    Unlisted,
    /// It is a transition beside such a clip, or one that the layout left out.
    Beside,
    /// Its asset is back, but what the user made meanwhile lies where it was.
    NoRoom,
};

/// The clips of a project that are not shown: those whose assets are no longer in the library, the transitions beside
/// them on a packed track, what the layout then leaves out, and those that have no room to come back. Their rows stay
/// in the file, so that they come back as they were once their assets do. On a packed track a hidden clip keeps its
/// place after the whole of the clip that came before it, or after the one before that where the user removed it,
/// while clips are added, split, moved and removed around it. On any other track its start is its place.
///
/// Owned by the project's archive; callers hold the project's lock.
class HiddenClips {
public:
    void Clear();
    /// `order` holds the ids of a packed track's clips as they were read, the hidden ones among them.
    void AddTrack(int trackID, std::vector<int> order);
    /// The start of a hidden clip of a track whose clips have starts of their own.
    void AddPlace(int clipID, int64_t start) { _places[clipID] = start; }
    void Hide(int clipID, HiddenReason reason);
    bool IsEmpty() const { return _hidden.empty(); }
    /// How many clips are hidden for the reason.
    long GetCount(HiddenReason reason) const;

    /// The starts, by clip id, that put the hidden clips of each packed track into their places among the clips shown
    /// now, and those that mark the hidden clips of the other tracks as hidden; the caller stores them. The places are
    /// those among the clips of `orders`: those kept, or those of a step undone or redone.
    std::vector<std::pair<int, int64_t>> Store(const Timeline& timeline, const ClipOrders& orders);
    /// Keeps the places of the last `Store` from now on, once the file has kept them.
    void Keep()
    {
        _orders = _stored;
        _links = _storedLinks;
    }
    /// Takes note of the clips shown once the project is open, so that the first edit to store them anew under other
    /// ids is followed like any later one.
    void NoteShown(const Timeline& timeline);
    const ClipOrders& GetOrders() const { return _orders; }
    const ClipOrders& GetStoredOrders() const { return _stored; }

    /// The start stored for a hidden clip of a track of placed clips, which starts at `start`; and the way back.
    static int64_t MarkedStart(int64_t start);

private:
    using ClipPtr = std::shared_ptr<Clip>;

    /// Gives the hidden clips of `order` their starts among `clips`, the clips of a packed track shown now, and
    /// orders them all anew.
    void PlaceAmong(const std::vector<ClipPtr>& clips, std::vector<int>& order,
                    std::vector<std::pair<int, int64_t>>& starts);
    /// Each hidden clip of `order` right after the last clip before it that is still shown, and not a transition.
    std::map<int, std::vector<int>> Followers(const std::vector<int>& order, const std::map<int, ClipPtr>& shown);
    /// The id under which the clip once stored as `clipID` is shown now, or `kNotStored`.
    int ShownAs(int clipID, const std::map<int, ClipPtr>& shown);
    /// The clips shown, by id.
    static std::map<int, ClipPtr> ShownClips(const Timeline& timeline);
    /// A clip that the user moved was stored anew, under another id.
    int Root(int clipID) const;
    void NoteNewIDs(const std::map<int, ClipPtr>& shown);

    /// The clips shown when the places were last kept, and the ids that each has had. A clip id names one clip for as
    /// long as the file lives, so an id once linked is never another clip's.
    struct Links {
        std::map<int, std::weak_ptr<Clip>> objects;
        std::map<int, int> formerIDs;
    };

    std::map<int, HiddenReason> _hidden;
    ClipOrders _orders;
    ClipOrders _stored; ///< The same as the last `Store` wrote it.
    std::map<int, int64_t> _places;
    Links _links;
    /// The same as the last `Store` found them.
    Links _storedLinks;
};

} // namespace TimelineModel
