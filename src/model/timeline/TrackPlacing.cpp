// Putting a clip at a time of its own, where it takes precedence over whatever is there.

#include "base/Assert.h"
#include "model/timeline/Track.h"

#include <algorithm>

namespace TimelineModel {

bool Track::PlaceClipAtTime(std::shared_ptr<IClip> clipHandle, Time time)
{
    KIV_ASSERT(clipHandle);
    const auto lock = _project.Lock();
    if (IsClipInTrack(clipHandle))
        return MoveClipToTime(clipHandle, time);

    const ClipPtr clip = AsClip(clipHandle);
    const int64_t start = std::max<int64_t>(SnapToFrame(time.value), 0);
    clip->SetStartTime(Ticks(start));
    ClearSpan(start, clip->End());

    const auto next = std::ranges::find_if(_state.clips, [&](const ClipPtr& other) { return other->Start() > start; });
    AddClipBefore(clip, next == _state.clips.end() ? nullptr : *next);
    UpdateTimesForAllClips(Ticks(0));
    return true;
}

/// A clip that reaches into the span from before loses all the rest of itself, also what lies behind the span.
void Track::ClearSpan(int64_t start, int64_t end)
{
    for (const ClipPtr& clip : GetAllClips()) {
        if (clip->Start() < start) {
            if (clip->End() > start) {
                clip->ExtendTail(start - clip->End());
                StoreClip(*clip, true);
            }
        } else if (clip->End() <= end) {
            RemoveClipInternal(clip);
        } else if (clip->Start() < end) {
            clip->ExtendHead(clip->Start() - end);
            StoreClip(*clip, true);
        }
    }
}

bool Track::MoveClipToTime(std::shared_ptr<IClip> clip, Time time)
{
    const auto lock = _project.Lock();

    // The time refers to the track as the caller sees it, so the other clips must not close up in between.
    _updateSuspended = true;
    const bool removed = RemoveClip(clip);
    _updateSuspended = false;
    return removed && PlaceClipAtTime(clip, time);
}

} // namespace TimelineModel
