// Moving one edge of a clip. "Growth" is the number of ticks by which an edge moves outwards; negative, inwards.

#include "base/Assert.h"
#include "base/Log.h"
#include "model/timeline/Track.h"

#include <algorithm>

namespace TimelineModel {

using namespace LibraryModel;

namespace {

constexpr int64_t kShortestTemplate = 2 * kFrameTicks;

bool Grows(TrimPosition position, TrimDirection direction)
{
    return (position == tpHead) == (direction == tdEarlier);
}

/// A template may last as long as the shortest source among its inputs.
int64_t TemplateTrimLimit(const Clip& clip, bool grows)
{
    if (!grows)
        return clip.Length() - kShortestTemplate;

    int64_t limit = kUnlimitedTicks;
    for (long index = 1; index < clip.GetMediaCount(); ++index)
        limit = std::min(limit, clip.GetMediaAt(index)->GetMaxDuration().value - clip.Length());
    return limit;
}

/// How much of the source lies beyond the edge.
int64_t UnusedSource(const Clip& clip, TrimPosition position)
{
    const auto media = clip.GetMediaAt(0);
    if (!media)
        return 0;
    const int64_t start = media->GetStartTime().value;
    return position == tpHead ? start : media->GetMaxDuration().value - media->GetDuration().value - start;
}

/// The longest transition whose halves fit into `room` each; the half of an odd number of frames is rounded down.
int64_t LongestTransitionWithin(int64_t room)
{
    return 2 * SnapToFrame(room) + kFrameTicks;
}

int64_t SourceTrimLimit(const Clip& clip, TrimPosition position, TrimDirection direction)
{
    const bool grows = Grows(position, direction);
    if (grows && clip.GetAssetType() == atPhoto) {
        PI_LOG(AREA_TIMELINE, LOG_INFO, "CanTrimClip returning infinite for photo");
        return kUnlimitedTicks;
    }

    const int64_t limit = std::max<int64_t>(grows ? UnusedSource(clip, position) : clip.Length() - kFrameTicks, 0);
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "CanTrimClip (position=%ld, direction=%d) return=%lld",
           static_cast<long>(position), static_cast<int>(direction), static_cast<long long>(limit));
    return limit;
}

void ExtendEdge(Clip& clip, TrimPosition position, int64_t growth)
{
    if (position == tpHead)
        clip.ExtendHead(growth);
    else
        clip.ExtendTail(growth);
}

/// Brings the first media of a trimmed clip back into shape.
void SettleMedia(Clip& clip, const Clip* headTransition)
{
    const auto media = clip.GetMediaAt(0);
    if (!media)
        return;

    if (headTransition && clip.IsRenderRequired())
        media->SetStartTime(headTransition->GetDuration());
    if (clip.GetAssetType() == atPhoto && media->GetStartTime().value < 0)
        media->SetStartTime(Ticks(0));

    const int64_t length = media->GetDuration().value;
    if (clip.GetAssetType() == atAudio
        && length < media->GetFadeInDuration().value + media->GetFadeOutDuration().value) {
        const int64_t half = HalfOf(length);
        media->SetFadeInDuration(Ticks(std::max<int64_t>(length - half, 0)));
        media->SetFadeOutDuration(Ticks(half));
    }
}

} // namespace

int64_t Track::SourceBeyond(const ClipPtr& clip, TrimPosition position)
{
    if (!clip || !clip->IsBoundBySource())
        return kUnlimitedTicks;
    // Beyond the end of the clip, which may last longer than its media.
    const int64_t beyond = position == tpHead ? clip->GetMediaAt(0)->GetStartTime().value
                                              : clip->LongestFromSourceStart() - clip->Length();
    return std::max<int64_t>(beyond, 0);
}

int64_t Track::LentAt(const ClipPtr& clip, TrimPosition position) const
{
    const ClipPtr transition = position == tpHead ? HeadTransitionOf(clip) : TailTransitionOf(clip);
    return transition ? HalfOf(transition->Length()) : 0;
}

Time Track::CanTrimClip(const std::shared_ptr<IClip>& clipHandle, TrimPosition position, TrimDirection direction) const
{
    if (!clipHandle)
        return Ticks(0);

    const auto lock = _project.Lock();
    const ClipPtr clip = AsClip(clipHandle);
    const bool grows = Grows(position, direction);
    int64_t limit = clip->IsTransition() ? TransitionTrimLimit(clip, grows)
                    : clip->IsIMG()      ? TemplateTrimLimit(*clip, grows)
                                         : SourceTrimLimit(*clip, position, direction);
    // The transition at the edge shows what the source holds beyond it, and gives that back when it goes.
    if (grows && clip->IsBoundBySource())
        limit -= LentAt(clip, position);

    if (_trackEditType == teFreelyPlaced && position == tpHead && grows) {
        const ClipPtr previous = Previous(clip);
        limit = std::min(limit, clip->Start() - (previous ? previous->End() : 0));
    }
    return Ticks(std::max<int64_t>(limit, 0));
}

int64_t Track::TransitionTrimLimit(const ClipPtr& transition, bool grows) const
{
    const ClipPtr previous = Previous(transition);
    const ClipPtr next = Next(transition);
    if (!previous || !next)
        return 0;
    return (grows ? std::min(previous->Length(), next->Length()) : HalfOf(transition->Length())) - kTransitionMargin;
}

bool Track::TrimClip(std::shared_ptr<IClip> clipHandle, TrimPosition position, TrimDirection direction, Time amount)
{
    KIV_ASSERT(clipHandle);
    const auto lock = _project.Lock();
    const int64_t distance = SnapToFrame(amount.value);
    if (distance < 0 || distance > CanTrimClip(clipHandle, position, direction).value)
        return false;

    const ClipPtr clip = AsClip(clipHandle);
    const ClipPtr previous = Previous(clip);
    const ClipPtr next = Next(clip);
    const int64_t growth = Grows(position, direction) ? distance : -distance;
    if (_trackEditType == teFreelyPlaced)
        ExtendEdge(*clip, position, growth);
    else if (!clip->IsTransition())
        TrimPackedClip(*clip, position, growth);
    else if (previous && next)
        TrimTransition(*clip, *previous, *next, growth);

    SettleMedia(*clip, HeadTransitionOf(clip).get());
    clip->ResetIsRendered();
    StoreClip(*clip, true);
    UpdateTimesForAllClips((previous ? previous : clip)->GetStartTime());
    return true;
}

/// The clip keeps its start whichever edge is trimmed; the layout then moves the clips behind it.
void Track::TrimPackedClip(Clip& clip, TrimPosition position, int64_t growth)
{
    const Time start = clip.GetStartTime();
    // A template plays from its beginning however short it is. Only its inputs move.
    ExtendEdge(clip, clip.IsIMG() ? tpTail : position, growth);
    clip.SetStartTime(start);
    TrimMediaForIMGClip(clip, position == tpHead ? -growth : 0, growth);
}

/// Both edges move, so that the transition's middle stays where it is.
void Track::TrimTransition(Clip& transition, Clip& previous, Clip& next, int64_t growth)
{
    transition.ExtendHead(growth);
    transition.ExtendTail(growth);

    previous.Resize(previous.Length() - growth);
    TrimMediaForIMGClip(previous, 0, -growth);

    next.ExtendHead(-growth);
    TrimMediaForIMGClip(next, growth, -growth);
    if (next.IsRenderRequired()) {
        next.ResetIsRendered();
        next.SetSourceStart(transition.Length());
        next.Resize(next.Length());
    }

    StoreClip(previous, true);
    StoreClip(next, true);
}

/// Keeps the inputs that the user can fill in step with a template clip's length. Writes nothing.
void Track::TrimMediaForIMGClip(Clip& clip, int64_t startDelta, int64_t durationDelta)
{
    if (!clip.IsIMG())
        return;

    for (long index = 1; index < clip.GetMediaCount(); ++index) {
        const auto input = clip.GetMediaAt(index);
        if (!input->IsReplaceable())
            continue;
        const int64_t length = std::min(input->GetDuration().value + durationDelta, input->GetMaxDuration().value);
        input->SetStartTime(Ticks(std::max<int64_t>(input->GetStartTime().value + startDelta, 0)));
        input->SetDuration(Ticks(std::max(length, kFrameTicks)));
    }
}

bool Track::ChangeClipDuration(std::shared_ptr<IClip> clipHandle, Time duration)
{
    KIV_ASSERT(clipHandle);
    const auto lock = _project.Lock();
    const ClipPtr clip = AsClip(clipHandle);
    // A movie or song lasts no longer than the rest of its file, beside what a transition at its end took of it. A
    // transition takes nothing more from its neighbours, and so shows no more of a movie or song beside it than that
    // file holds beyond the cut.
    const bool isBound = clip->IsBoundBySource();
    const int64_t longest =
        clip->IsTransition()
            ? LongestTransitionWithin(std::min(SourceBeyond(Previous(clip), tpTail), SourceBeyond(Next(clip), tpHead)))
            : clip->LongestFromSourceStart() - (isBound ? LentAt(clip, tpTail) : 0);
    const int64_t length = SnapToFrame(std::min(duration.value, longest));
    // And it plays as much of its file as it lasts, as after a trim, so that a trim that follows measures what is left
    // of the file from the clip's end.
    if (isBound)
        clip->Resize(length);
    else
        clip->SetDuration(Ticks(length));
    StoreClip(*clip, isBound);
    UpdateTimesForAllClips(clip->GetStartTime());
    return true;
}

} // namespace TimelineModel
