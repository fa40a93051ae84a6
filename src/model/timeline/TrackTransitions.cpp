// A transition is a clip between two others that takes half of its length from each, so the project keeps its length.

#include "model/library/IAssetLibrary.h"
#include "model/timeline/MediaSetup.h"
#include "model/timeline/Track.h"

#include <algorithm>

namespace TimelineModel {

using namespace LibraryModel;

namespace {

/// How long the blank clip beside a transition at a track's end shows by itself.
constexpr int64_t kBlankTicks = kTicksPerSecond;

enum TransitionInput : long { tiOutgoing = 0, tiIncoming = 1 };

/// How much of a neighbour's source the transition shows; 0 for a neighbour that has no end to run into.
int64_t SourceNeeded(const Clip& transition, TransitionInput input, const Clip& neighbour)
{
    const auto asset = transition.GetAsset();
    if (input >= asset->GetInputCount() || neighbour.GetAssetType() == atPhoto || neighbour.GetMediaCount() == 0)
        return 0;
    return ShareOf(transition.Length(), asset->GetInputDurationPercent(input));
}

} // namespace

bool Track::CanBorderTransition(const ClipPtr& clip, int64_t gain)
{
    return !clip || (!clip->IsTransition() && clip->Length() + gain >= kShortestTransitionNeighbour);
}

bool Track::CanMoveTransition(const ClipPtr& transition, const ClipPtr& before) const
{
    const ClipPtr oldPrevious = Previous(transition);
    const ClipPtr oldNext = Next(transition);
    const auto canBorder = [&](const ClipPtr& clip) {
        return CanBorderTransition(clip, clip == oldPrevious || clip == oldNext ? HalfOf(transition->Length()) : 0);
    };

    const ClipPtr previous = before == oldNext ? oldPrevious : Previous(before);
    return canBorder(previous) && canBorder(before)
           && ((previous && before) || GetAssetLibrary()->GetAssetForTitle(kBlankVideoTitle));
}

bool Track::InsertTransition(const ClipPtr& transition, ClipPtr before)
{
    if (!CanInsertClip(transition, before))
        return false;

    ClipPtr previous = Previous(before);
    const bool atTrackEnd = !previous || !before;
    const auto blankAsset = atTrackEnd ? GetAssetLibrary()->GetAssetForTitle(kBlankVideoTitle) : nullptr;
    if (atTrackEnd && !blankAsset)
        return false;

    for (const ClipPtr& neighbour : {previous, before}) {
        if (neighbour) {
            const int64_t longest = 2 * SnapToFrame(neighbour->Length() - kTransitionMargin);
            transition->SetDuration(Ticks(std::min(transition->Length(), longest)));
        }
    }

    if (atTrackEnd) {
        const ClipPtr blank = AsClip(CreateClip(blankAsset));
        blank->Resize(HalfOf(transition->Length()) + kBlankTicks);
        InsertAtCut(blank, before);
        (previous ? before : previous) = blank;
    }

    JoinWithTransition(previous, transition, before);
    if (before == _state.clips.back())
        TrimToCoverTransition(previous, *transition, before);
    return true;
}

void Track::JoinWithTransition(const ClipPtr& previous, const ClipPtr& transition, const ClipPtr& next)
{
    const int64_t half = HalfOf(transition->Length());
    transition->SetStartTime(Ticks(next->Start() - half));

    previous->Resize(previous->Length() - half);
    previous->ResetIsRendered();
    TrimMediaForIMGClip(*previous, 0, -half);
    StoreClip(*previous, true);

    next->ExtendHead(-half);
    next->Resize(next->Length());
    next->ResetIsRendered();
    // A rendered movie begins with the whole of the transition in front of its clip.
    if (next->IsRenderRequired())
        next->SetSourceStart(transition->Length());
    TrimMediaForIMGClip(*next, half, -half);
    StoreClip(*next, true);

    AddClipBefore(transition, next);
    UpdateTimesForAllClips(previous->GetStartTime());
}

/// Shortens neighbours whose sources would run out under the transition.
void Track::TrimToCoverTransition(const ClipPtr& previous, const Clip& transition, const ClipPtr& next)
{
    const auto shorten = [&](const ClipPtr& clip, TrimPosition position, TrimDirection direction, int64_t shortfall) {
        const int64_t amount = std::min(shortfall, CanTrimClip(clip, position, direction).value);
        if (amount > 0)
            TrimClip(clip, position, direction, Ticks(amount));
    };

    if (const int64_t needed = SourceNeeded(transition, tiOutgoing, *previous); needed > 0) {
        const Media::State media = previous->GetMediaAt(0)->GetState();
        shorten(previous, tpTail, tdEarlier,
                media.start.value + media.duration.value + needed - media.maxDuration.value);
    }
    if (const int64_t needed = SourceNeeded(transition, tiIncoming, *next); needed > 0)
        shorten(next, tpHead, tdLater, needed - next->GetMediaAt(0)->GetStartTime().value);
}

bool Track::RemoveTransition(const ClipPtr& transition)
{
    if (!IsClipInTrack(transition))
        return false;

    // The neighbours get back what the transition took as far as their files reach: a clip that took the place of
    // another beside it, or grew meanwhile, may have less of its source beyond its edge.
    const int64_t half = HalfOf(transition->Length());
    const auto growth = [&](int64_t reach) { return SnapToFrame(std::clamp<int64_t>(reach, 0, half)); };
    const ClipPtr previous = Previous(transition);
    if (previous) {
        previous->ResetIsRendered();
        previous->Resize(previous->Length() + growth(previous->LongestFromSourceStart() - previous->Length()));
        StoreClip(*previous, true);
    }
    if (const ClipPtr next = Next(transition)) {
        next->ResetIsRendered();
        // Where the head reaches beyond the start of the source, the media starts at 0 and ends later in it.
        const auto media = next->GetMediaAt(0);
        const int64_t sourceStart = media ? std::max<int64_t>(media->GetStartTime().value, 0) : 0;
        next->ExtendHead(growth(std::max(sourceStart, sourceStart + next->LongestFromSourceStart() - next->Length())));
        next->Resize(next->Length());
        if (media && (next->IsRenderRequired() || media->GetStartTime().value < 0))
            media->SetStartTime(Ticks(0));
        StoreClip(*next, true);
    }

    RemoveClipInternal(transition);
    UpdateTimesForAllClips(previous ? previous->GetStartTime() : Ticks(0));
    return true;
}

} // namespace TimelineModel
