#include "model/storage/HiddenClips.h"

#include "model/storage/ProjectFile.h"
#include "model/timeline/Timeline.h"

namespace TimelineModel {

void HiddenClips::Clear()
{
    _hidden.clear();
    _absentCount = 0;
    _orders.clear();
    _stored.clear();
}

void HiddenClips::AddTrack(int trackID, std::vector<int> order)
{
    _orders[trackID] = std::move(order);
}

void HiddenClips::Hide(int clipID, bool isAbsent)
{
    _hidden.insert(clipID);
    if (isAbsent)
        ++_absentCount;
}

std::map<int, std::vector<int>> HiddenClips::Followers(const std::vector<int>& order, const std::set<int>& shown) const
{
    std::map<int, std::vector<int>> followers;
    int anchor = kNotStored;
    for (const int clipID : order) {
        if (_hidden.contains(clipID))
            followers[anchor].push_back(clipID);
        else if (shown.contains(clipID))
            anchor = clipID;
    }
    return followers;
}

// The clips are read in the order of their starts. A run of hidden clips after a clip that ends at E is stored at
// E - n, ..., E - 1 so that it comes between that clip and the next; the run at the head of a track is stored before
// 0. The layout that follows their return gives them their true starts.
bool HiddenClips::Store(const Timeline& timeline, ProjectFile& file)
{
    std::vector<std::pair<int, int64_t>> starts;
    _stored = _orders;
    for (auto& [trackID, order] : _stored) {
        const auto track = timeline.GetTrackByID(trackID);
        if (!track)
            continue;
        const std::vector<std::shared_ptr<Clip>> clips = track->GetAllClips();
        std::set<int> shown;
        for (const auto& clip : clips)
            shown.insert(clip->GetClipID());
        std::map<int, std::vector<int>> followers = Followers(order, shown);

        order.clear();
        const auto place = [&](int anchor, int64_t end) {
            const std::vector<int>& run = followers[anchor];
            for (size_t index = 0; index < run.size(); ++index) {
                order.push_back(run[index]);
                starts.emplace_back(run[index], end - int64_t(run.size() - index));
            }
        };
        place(kNotStored, 0);
        for (const auto& clip : clips) {
            order.push_back(clip->GetClipID());
            place(clip->GetClipID(), clip->End());
        }
    }

    for (const auto& [clipID, start] : starts) {
        if (!file.MoveClip(clipID, start))
            return false;
    }
    return true;
}

} // namespace TimelineModel
