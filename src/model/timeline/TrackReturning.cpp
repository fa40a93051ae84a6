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

bool Track::ReturnClips(const ClipPtr& after, std::vector<ClipPtr> clips, std::vector<ClipPtr>& stayHidden)
{
    KIV_ASSERT(_trackEditType == tePacked && !clips.empty());
    const auto lock = _project.Lock();
    const ClipPtr first = after ? Next(after) : AsClip(GetClip(0));
    // A transition that the user put at this cut meanwhile, which is to lead into the first clip of theirs that is no
    // transition: one of their own in front of that has no cut to go to.
    const ClipPtr cut = first && first->IsTransition() ? first : nullptr;
    const ClipPtr next = cut ? Next(cut) : first;
    const auto lead = std::ranges::find_if(clips, [](const ClipPtr& clip) { return !clip->IsTransition(); });
    if (lead == clips.end()
        || (cut && !CanLeadInto(cut->Length(), after->Length() + HalfOf(cut->Length()), (*lead)->Length())))
        return false;
    // It gives back what it took, so that what the clips beside it hold is known.
    if (cut)
        RemoveTransition(cut);

    // Their own transition that has no cut to go to any more, where the cut has one of its own or a clip beside it is
    // gone, keeps what it took, as it did while hidden. So does one beside a movie or song whose file no longer holds
    // what it would show of it: another clip took that place meanwhile, or the user trimmed into what it had taken.
    std::vector<ClipPtr> kept;
    for (size_t index = 0; index < clips.size(); ++index) {
        const ClipPtr& clip = clips[index];
        // What it would lie between: the last clip kept, or else the clip in front, unless the user's transition is
        // to lead into the first of them.
        ClipPtr previous = after;
        if (!kept.empty())
            previous = kept.back();
        else if (cut)
            previous = nullptr;
        const ClipPtr following = index + 1 < clips.size() ? clips[index + 1] : next;
        const bool hasCut = previous && following && CanBorderTransition(previous) && CanBorderTransition(following);
        const auto holdsHalf = [&] {
            return HalfOf(clip->Length()) <= std::min(SourceBeyond(previous, tpTail), SourceBeyond(following, tpHead));
        };
        if (clip->IsTransition() && !(hasCut && holdsHalf()))
            stayHidden.push_back(clip);
        else
            kept.push_back(clip);
    }

    // The layout gives them their starts, and takes the clips in front of them as they are.
    const int64_t start = after ? after->Start() : 0;
    for (const ClipPtr& clip : kept) {
        clip->SetStartTime(Ticks(start));
        AddClipBefore(clip, next);
    }
    UpdateTimesForAllClips(Ticks(start));
    if (cut)
        InsertTransition(cut, kept.front());
    return true;
}

} // namespace TimelineModel
