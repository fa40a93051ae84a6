#include "model/storage/HiddenClips.h"

#include "model/timeline/Timeline.h"

namespace TimelineModel {

namespace {

/// How much further in than any other a run of hidden clips of a packed track is stored where it lies between the parts
/// of a clip, in ticks.
constexpr int64_t kBetweenPartsShift = 1;

/// Whether `clip` is the part of `previous` that a split cut off: the same source, going on where that stops.
bool Continues(const Clip& clip, const Clip& previous)
{
    const auto media = clip.GetMediaAt(0);
    const auto previousMedia = previous.GetMediaAt(0);
    return !clip.IsTransition() && !previous.IsTransition() && media && previousMedia
           && clip.GetAssetURL() == previous.GetAssetURL()
           && media->GetStartTime().value == previousMedia->GetStartTime().value + previousMedia->GetDuration().value;
}

} // namespace

void HiddenClips::Clear()
{
    _hidden.clear();
    _orders.clear();
    _stored.clear();
    _links = {};
    _storedLinks = {};
    _places.clear();
}

std::map<int, HiddenClips::ClipPtr> HiddenClips::ShownClips(const Timeline& timeline)
{
    std::map<int, ClipPtr> shown;
    for (const auto& track : timeline.GetAllTracks()) {
        for (const auto& clip : track->GetAllClips())
            shown[clip->GetClipID()] = clip;
    }
    return shown;
}

void HiddenClips::NoteShown(const Timeline& timeline)
{
    _links.objects.clear();
    for (const auto& [clipID, clip] : ShownClips(timeline))
        _links.objects[clipID] = clip;
    _storedLinks = _links;
}

int64_t HiddenClips::MarkedStart(int64_t start)
{
    return -1 - start;
}

void HiddenClips::AddTrack(int trackID, std::vector<int> order)
{
    _orders[trackID] = std::move(order);
}

void HiddenClips::Hide(int clipID, HiddenReason reason)
{
    _hidden.emplace(clipID, reason);
}

long HiddenClips::GetCount(HiddenReason reason) const
{
    return std::ranges::count(_hidden, reason, [](const auto& entry) { return entry.second; });
}

int HiddenClips::Root(int clipID) const
{
    const std::map<int, int>& formerIDs = _storedLinks.formerIDs;
    for (auto former = formerIDs.find(clipID); former != formerIDs.end(); former = formerIDs.find(clipID))
        clipID = former->second;
    return clipID;
}

void HiddenClips::NoteNewIDs(const std::map<int, ClipPtr>& shown)
{
    _storedLinks = _links;
    for (const auto& [clipID, object] : _links.objects) {
        const ClipPtr clip = object.lock();
        if (!clip || clip->GetClipID() == clipID || !shown.contains(clip->GetClipID()))
            continue;
        const int root = Root(clipID);
        if (const int newRoot = Root(clip->GetClipID()); newRoot != root)
            _storedLinks.formerIDs[newRoot] = root;
    }
    _storedLinks.objects.clear();
    for (const auto& [clipID, clip] : shown)
        _storedLinks.objects[clipID] = clip;
}

int HiddenClips::ShownAs(int clipID, const std::map<int, ClipPtr>& shown)
{
    if (shown.contains(clipID))
        return clipID;
    const int root = Root(clipID);
    for (const auto& [shownID, clip] : shown) {
        if (Root(shownID) == root)
            return shownID;
    }
    return kNotStored;
}

std::map<int, std::vector<int>> HiddenClips::Followers(const std::vector<int>& order,
                                                       const std::map<int, ClipPtr>& shown)
{
    std::map<int, std::vector<int>> followers;
    int anchor = kNotStored;
    for (const int clipID : order) {
        if (_hidden.contains(clipID)) {
            followers[anchor].push_back(clipID);
        } else if (const int shownID = ShownAs(clipID, shown);
                   shownID != kNotStored && !shown.at(shownID)->IsTransition()) {
            anchor = shownID;
        }
    }
    return followers;
}

// The clips are read in the order of their starts. On a packed track a run of n hidden clips after a clip that ends at
// E is stored at E - n, ..., E - 1, so that it comes between that clip and the next; the run at the head of a track is
// stored before 0. A clip that was split is followed by its last part, which no clip of the last `Store` can be. A run
// that lies between the parts of a clip, where the user put it, is stored a tick further in, at E - n - 1, ..., E - 2:
// an earlier build took a run at E - n, ..., E - 1 on to the last part whenever that part was stored later, and left
// only such a run where it was; every other build reads both alike. A hidden clip of a track of placed clips is stored
// at -1 - its start, so that an opening shows the clips that were shown, whatever their ids. The opening that finds
// their assets again puts them back in their places.
std::vector<std::pair<int, int64_t>> HiddenClips::Store(const Timeline& timeline, const ClipOrders& orders)
{
    NoteNewIDs(ShownClips(timeline));

    std::vector<std::pair<int, int64_t>> starts;
    _stored = orders;
    for (auto& [trackID, order] : _stored) {
        if (const auto track = timeline.GetTrackByID(trackID))
            PlaceAmong(track->GetAllClips(), order, starts);
    }
    for (const auto& [clipID, start] : _places) {
        if (_hidden.contains(clipID))
            starts.emplace_back(clipID, MarkedStart(start));
    }
    return starts;
}

void HiddenClips::PlaceAmong(const std::vector<ClipPtr>& clips, std::vector<int>& order,
                             std::vector<std::pair<int, int64_t>>& starts)
{
    std::map<int, ClipPtr> shown;
    for (const auto& clip : clips)
        shown[clip->GetClipID()] = clip;
    std::set<int> known;
    for (const int clipID : order)
        known.insert(ShownAs(clipID, shown));
    std::map<int, std::vector<int>> followers = Followers(order, shown);

    order.clear();
    const auto place = [&](const std::vector<int>& run, int64_t end) {
        for (size_t index = 0; index < run.size(); ++index) {
            order.push_back(run[index]);
            starts.emplace_back(run[index], end - int64_t(run.size() - index));
        }
    };
    place(followers[kNotStored], 0);
    std::vector<int> waiting;
    for (size_t index = 0; index < clips.size(); ++index) {
        const ClipPtr& clip = clips[index];
        order.push_back(clip->GetClipID());
        std::ranges::copy(followers[clip->GetClipID()], std::back_inserter(waiting));
        const bool isContinued = index + 1 < clips.size() && Continues(*clips[index + 1], *clip);
        const bool isSplit = isContinued && !known.contains(clips[index + 1]->GetClipID());
        if (!isSplit) {
            place(waiting, isContinued ? clip->End() - kBetweenPartsShift : clip->End());
            waiting.clear();
        }
    }
}

} // namespace TimelineModel
