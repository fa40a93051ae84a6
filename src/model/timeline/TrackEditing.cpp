// Inserting, removing, moving, replacing and splitting clips. A transition that is in the way is taken out, which
// gives its neighbours their time back, and inserted anew at the cut where it belongs.

#include "base/Assert.h"
#include "model/timeline/Track.h"

#include <algorithm>

namespace TimelineModel {

using namespace LibraryModel;

namespace {

/// How late in its source a clip starts so that there is something to show under the transition in front of it: for
/// the whole transition if the source is long enough, or else for half of it. Its own start where that cannot be.
int64_t StartLeavingRoom(const Clip& clip, int64_t headLength, int64_t tailLength)
{
    const auto media = clip.GetMediaAt(0);
    const int64_t start = media ? media->GetStartTime().value : 0;
    if (!media || clip.IsIMG() || start >= headLength)
        return start;

    const int64_t spare = media->GetMaxDuration().value - clip.Length();
    const int64_t half = HalfOf(headLength);
    if (spare >= headLength + tailLength)
        return headLength;
    if (start < half && spare >= half + HalfOf(tailLength))
        return half;
    return start;
}

/// True when the start moved.
bool LeaveRoomForTransitions(Clip& clip, int64_t headLength, int64_t tailLength)
{
    const int64_t start = StartLeavingRoom(clip, headLength, tailLength);
    if (const auto media = clip.GetMediaAt(0); !media || start == media->GetStartTime().value)
        return false;
    clip.SetSourceStart(start);
    return true;
}

/// Whether the clip's source holds the halves that transitions of these lengths at its ends take, as the clip that it
/// replaces gave them, so that it can give them back.
bool CanLendHalves(const Clip& clip, int64_t headLength, int64_t tailLength)
{
    if (!clip.IsBoundBySource())
        return true;
    const int64_t start = StartLeavingRoom(clip, headLength, tailLength);
    return start >= HalfOf(headLength)
           && start + clip.Length() + HalfOf(tailLength) <= clip.GetMediaAt(0)->GetMaxDuration().value;
}

} // namespace

bool Track::CanInsertClip(const std::shared_ptr<IClip>& clip, const std::shared_ptr<IClip>& before) const
{
    KIV_ASSERT(clip);
    if (!AsClip(clip)->IsTransition())
        return true;

    const auto lock = _project.Lock();
    const ClipPtr next = AsClip(before);
    return !_state.clips.empty() && CanBorderTransition(Previous(next)) && CanBorderTransition(next);
}

bool Track::InsertClip(std::shared_ptr<IClip> clipHandle, std::shared_ptr<IClip> beforeHandle)
{
    KIV_ASSERT(clipHandle);
    const auto lock = _project.Lock();
    const ClipPtr clip = AsClip(clipHandle);
    const ClipPtr before = AsClip(beforeHandle);
    if (_trackEditType != tePacked || IsClipInTrack(clip) || (before && !IsClipInTrack(before)))
        return false;
    if (clip->IsTransition())
        return InsertTransition(clip, before);

    if (before && before->IsTransition()) {
        // The transition stays with the clip that it leads into.
        const ClipPtr next = Next(before);
        RemoveTransition(before);
        InsertAtCut(clip, next);
        InsertTransition(before, next);
    } else if (const ClipPtr transition = HeadTransitionOf(before)) {
        // The transition stays with the clip that it leads out of.
        RemoveTransition(transition);
        InsertAtCut(clip, before);
        InsertTransition(transition, clip);
    } else {
        InsertAtCut(clip, before);
    }
    return true;
}

void Track::InsertAtCut(const ClipPtr& clip, const ClipPtr& before)
{
    const ClipPtr previous = Previous(before);
    clip->SetStartTime(Ticks(previous ? previous->End() : 0));
    AddClipBefore(clip, before);
    UpdateTimesForAllClips(clip->GetStartTime());
}

bool Track::RemoveClip(std::shared_ptr<IClip> clipHandle)
{
    KIV_ASSERT(clipHandle);
    const auto lock = _project.Lock();
    const ClipPtr clip = AsClip(clipHandle);
    if (!IsClipInTrack(clip))
        return false;
    if (clip->IsTransition())
        return RemoveTransition(clip);

    const ClipPtr kept = TransitionKeptWithout(clip);
    for (const ClipPtr& transition : {TailTransitionOf(clip), HeadTransitionOf(clip)}) {
        if (transition)
            RemoveTransition(transition);
    }

    const ClipPtr next = Next(clip);
    RemoveClipInternal(clip);
    UpdateTimesForAllClips(clip->GetStartTime());
    if (kept)
        InsertClip(kept, next);
    return true;
}

/// The transition beside `clip` that moves into the cut which its removal leaves. There is no cut at a track's end.
Track::ClipPtr Track::TransitionKeptWithout(const ClipPtr& clip) const
{
    if (!Previous(clip) || !Next(clip))
        return nullptr;
    const ClipPtr head = HeadTransitionOf(clip);
    return head ? head : TailTransitionOf(clip);
}

bool Track::MoveClip(std::shared_ptr<IClip> clip, std::shared_ptr<IClip> before)
{
    KIV_ASSERT(clip);
    const auto lock = _project.Lock();
    return CanMoveClip(AsClip(clip), AsClip(before)) && RemoveClip(clip) && InsertClip(clip, before);
}

/// Whether the insertion will succeed once the clip has been removed.
bool Track::CanMoveClip(const ClipPtr& clip, const ClipPtr& before) const
{
    if (_trackEditType != tePacked || clip == before || !IsClipInTrack(clip) || (before && !IsClipInTrack(before)))
        return false;
    if (clip->IsTransition())
        return CanMoveTransition(clip, before);
    return !before || !before->IsTransition() || OutlastsRemovalOf(before, clip);
}

bool Track::OutlastsRemovalOf(const ClipPtr& transition, const ClipPtr& clip) const
{
    const ClipPtr head = HeadTransitionOf(clip);
    const ClipPtr tail = TailTransitionOf(clip);
    if (transition != head && transition != tail)
        return true;

    return transition == TransitionKeptWithout(clip)
           && CanBorderTransition(Previous(head ? head : clip), head ? HalfOf(head->Length()) : 0)
           && CanBorderTransition(Next(tail ? tail : clip), tail ? HalfOf(tail->Length()) : 0);
}

bool Track::CanReplaceClip(const std::shared_ptr<IClip>& newClip, const std::shared_ptr<IClip>& oldClip) const
{
    return newClip && oldClip && AsClip(newClip)->IsTransition() == AsClip(oldClip)->IsTransition();
}

void Track::ReplaceClip(std::shared_ptr<IClip> newHandle, std::shared_ptr<IClip> oldHandle, bool keepDuration)
{
    KIV_ASSERT(newHandle && oldHandle);
    const auto lock = _project.Lock();
    const ClipPtr newClip = AsClip(newHandle);
    const ClipPtr oldClip = AsClip(oldHandle);
    // Only a transition may take the place of a transition, and only a clip that of a clip: any other pair would leave
    // a transition at an end, two in a row, or neighbours that never get their halves back.
    if (!IsClipInTrack(oldClip) || IsClipInTrack(newClip) || !CanReplaceClip(newHandle, oldHandle))
        return;

    // A movie or song keeps the old length as far as its file reaches.
    if (keepDuration)
        newClip->Resize(SnapToFrame(std::min(oldClip->Length(), newClip->LongestFromSourceStart())));
    const ClipPtr head = HeadTransitionOf(oldClip);
    const ClipPtr tail = TailTransitionOf(oldClip);
    const int64_t headLength = head ? head->Length() : 0;
    const int64_t tailLength = tail ? tail->Length() : 0;
    const bool isSameLength = newClip->Length() == oldClip->Length();
    if (newClip->IsTransition() && !isSameLength) {
        ReplaceTransition(newClip, oldClip);
    } else if ((head || tail) && !(isSameLength && CanLendHalves(*newClip, headLength, tailLength))) {
        ReplaceBetweenTransitions(newClip, oldClip, head, tail);
    } else {
        // The new clip has the old one's span, so the transitions beside it keep theirs, and so does every clip.
        if (head)
            LeaveRoomForTransitions(*newClip, headLength, tailLength);
        PutInPlaceOf(newClip, oldClip);
        UpdateTimesForAllClips((head ? head : newClip)->GetStartTime());
    }
}

void Track::PutInPlaceOf(const ClipPtr& newClip, const ClipPtr& oldClip)
{
    newClip->SetStartTime(oldClip->GetStartTime());
    const ClipPtr next = Next(oldClip);
    RemoveClipInternal(oldClip);
    AddClipBefore(newClip, next);
}

/// The old transition gives its neighbours their halves back, and the new one takes its own, as far as they allow.
void Track::ReplaceTransition(const ClipPtr& newTransition, const ClipPtr& oldTransition)
{
    const ClipPtr previous = Previous(oldTransition);
    const ClipPtr next = Next(oldTransition);
    const int64_t half = HalfOf(oldTransition->Length());
    if (!previous || !next || !CanBorderTransition(previous, half) || !CanBorderTransition(next, half))
        return;

    RemoveTransition(oldTransition);
    InsertTransition(newTransition, next);
}

/// The new clip comes in at its own length, and the transitions beside it take their halves from it, as they would
/// from any clip put there. One that the new clip is too short for stays out, which gives its other neighbour back
/// its half.
void Track::ReplaceBetweenTransitions(const ClipPtr& newClip, const ClipPtr& oldClip, const ClipPtr& head,
                                      const ClipPtr& tail)
{
    for (const ClipPtr& transition : {head, tail}) {
        if (transition)
            RemoveTransition(transition);
    }
    PutInPlaceOf(newClip, oldClip);
    UpdateTimesForAllClips(newClip->GetStartTime());

    if (head)
        InsertTransition(head, newClip);
    if (const ClipPtr next = Next(newClip); tail && next)
        InsertTransition(tail, next);

    const ClipPtr newHead = HeadTransitionOf(newClip);
    const ClipPtr newTail = TailTransitionOf(newClip);
    if (newHead && LeaveRoomForTransitions(*newClip, newHead->Length(), newTail ? newTail->Length() : 0))
        StoreClip(*newClip, true);
}

bool Track::CanSplitClip(Time time) const
{
    const auto lock = _project.Lock();
    const int64_t cut = SnapToFrame(time.value);
    const ClipPtr clip = AsClip(GetClipAtTime(Ticks(cut)));
    if (!clip || clip->Start() == cut)
        return false;
    const AssetType type = clip->GetAssetType();
    return type == atVideo || type == atPhoto || type == atAudio;
}

std::shared_ptr<IClip> Track::SplitClip(Time time)
{
    const auto lock = _project.Lock();
    if (!CanSplitClip(time))
        return nullptr;

    const int64_t cut = SnapToFrame(time.value);
    const ClipPtr first = AsClip(GetClipAtTime(Ticks(cut)));
    const ClipPtr transition = TailTransitionOf(first);
    if (transition)
        RemoveTransition(transition);
    const ClipPtr next = Next(first);

    const ClipPtr second = first->Duplicate();
    const int64_t firstLength = cut - first->Start();
    second->ExtendHead(-firstLength);
    second->Resize(second->Length());
    first->Resize(firstLength);
    StoreClip(*first, true);

    if (_trackEditType == teFreelyPlaced)
        PlaceClipAtTime(second, Ticks(cut));
    else
        InsertAtCut(second, next);
    if (transition)
        InsertClip(transition, next);

    UpdateTimesForAllClips(first->GetStartTime());
    return second;
}

} // namespace TimelineModel
