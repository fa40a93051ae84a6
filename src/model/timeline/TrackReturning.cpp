// Clips that come back once their files are in the library again. They take their old place as an insert there would,
// and cost the clips around them nothing.

#include "base/Assert.h"
#include "model/timeline/Track.h"

#include <algorithm>

namespace TimelineModel {

bool Track::CanLeadInto(int64_t length, int64_t previousLength, int64_t nextLength)
{
    return std::ranges::all_of(std::initializer_list<int64_t>{previousLength, nextLength}, [&](int64_t neighbour) {
        return neighbour >= kShortestTransitionNeighbour && length <= 2 * SnapToFrame(neighbour - kTransitionMargin);
    });
}

bool Track::ReturnClips(const ClipPtr& after, std::vector<ClipPtr> clips, std::vector<ClipPtr>& dropped)
{
    KIV_ASSERT(_trackEditType == tePacked && !clips.empty());
    const auto lock = _project.Lock();
    const ClipPtr first = after ? Next(after) : AsClip(GetClip(0));
    // A transition that the user put at this cut meanwhile.
    const ClipPtr cut = first && first->IsTransition() ? first : nullptr;
    const ClipPtr next = cut ? Next(cut) : first;

    std::vector<ClipPtr> strays;
    if (clips.front()->IsTransition() && (!after || cut || !CanBorderTransition(after)))
        strays.push_back(clips.front());
    if (clips.back()->IsTransition() && (!next || !CanBorderTransition(next)))
        strays.push_back(clips.back());
    const auto lead = std::ranges::find_if(clips, [](const ClipPtr& clip) { return !clip->IsTransition(); });
    if (lead == clips.end())
        return false;
    if (cut) {
        const int64_t half = HalfOf(cut->Length());
        const int64_t leadGain = lead != clips.begin() ? HalfOf(clips.front()->Length()) : 0;
        if (!CanLeadInto(cut->Length(), after->Length() + half, (*lead)->Length() + leadGain))
            return false;
        RemoveTransition(cut);
    }

    for (const ClipPtr& clip : clips)
        AddClipBefore(clip, next);
    for (const ClipPtr& stray : strays) {
        GiveBackHalves(stray);
        RemoveClipInternal(stray);
        dropped.push_back(stray);
    }
    // The layout gives them their starts, and takes the clips in front of them as they are.
    const int64_t start = after ? after->Start() : 0;
    for (const ClipPtr& clip : clips)
        clip->SetStartTime(Ticks(start));
    UpdateTimesForAllClips(Ticks(start));
    if (cut)
        InsertTransition(cut, *lead);
    return true;
}

} // namespace TimelineModel
