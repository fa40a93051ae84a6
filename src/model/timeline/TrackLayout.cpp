// The layout that ends every edit of a track, and the repair of the clips' media that goes with it.

#include "base/Log.h"
#include "model/storage/TimelineArchive.h"
#include "model/timeline/Track.h"

#include <algorithm>
#include <span>

namespace TimelineModel {

namespace {

/// Brings the part of the source that plays within the clip and the source. True when that changed the media.
/// `requiredStart` is given for a rendered movie that begins with the transition in front of its clip.
bool RepairSpan(Media& media, int64_t clipLength, std::optional<int64_t> requiredStart)
{
    int64_t start = media.GetStartTime().value;
    int64_t length = media.GetDuration().value;
    const int64_t maxLength = media.GetMaxDuration().value;

    bool changed = false;
    const auto repair = [&](int64_t& value, int64_t repaired, const char* reason) {
        PI_LOG(AREA_TIMELINE, LOG_WARN, "%s", reason);
        value = repaired;
        changed = true;
    };
    if (requiredStart && start != *requiredStart)
        repair(start, *requiredStart, "Adjusting media time for rendered clip after transition");
    if (start < 0)
        repair(start, 0, "Bad media start time");
    if (length > clipLength)
        repair(length, clipLength, "Media duration greater than clip duration");
    if (length > maxLength)
        repair(length, maxLength, "Media greater than max duration");
    if (length < 0)
        repair(length, std::min(clipLength, maxLength), "Media duration less than zero");

    if (changed) {
        media.SetStartTime(Ticks(start));
        media.SetDuration(Ticks(length));
    }
    return changed;
}

/// Scales fades that are too long into the media, keeping their proportion. True when that changed them.
bool RepairFades(Media& media)
{
    const int64_t fadeIn = media.GetFadeInDuration().value;
    const int64_t fadeOut = media.GetFadeOutDuration().value;
    const int64_t both = fadeIn + fadeOut;
    const int64_t room = media.GetDuration().value - kUnfadedTicks;
    if (both == 0 || both <= room)
        return false;

    const auto scaled = [&](int64_t fade) {
        return Ticks(ShareOf(room, static_cast<double>(fade) / static_cast<double>(both)));
    };
    media.SetFadeInDuration(scaled(fadeIn));
    media.SetFadeOutDuration(scaled(fadeOut));
    return true;
}

} // namespace

void Track::UpdateTimesForAllClips(Time from)
{
    const auto lock = _project.Lock();
    if (_updateSuspended)
        return;

    const size_t first = FirstClipFrom(from.value);
    const std::vector<ClipPtr> dropped =
        _trackEditType == tePacked ? PackClips(from.value, first) : SeparateClips(from.value, first);
    if (!dropped.empty()) {
        for (const ClipPtr& clip : dropped)
            RemoveClipInternal(clip);
        UpdateTimesForAllClips(Ticks(0));
        return;
    }

    // Only the clip in front of the first one laid out can have had a neighbour changed by the edit.
    UpdateTransitionFlags(first > 0 ? first - 1 : 0);
    if (TimelineArchive* archive = _project.GetArchive())
        archive->UpdateTimelineDuration();
    LogTrack();
}

// Every edit lays out from its own first clip, and leaves the clips in front of it as the last layout left them: in
// the order of their starts. So the clips before `from` are found by halving, and appending stays as quick on a long
// track as on a short one.
size_t Track::FirstClipFrom(int64_t from) const
{
    return size_t(std::ranges::partition_point(_state.clips, [&](const ClipPtr& clip) { return clip->Start() < from; })
                  - _state.clips.begin());
}

std::vector<Track::ClipPtr> Track::PackClips(int64_t from, size_t first)
{
    std::vector<ClipPtr> strayTransitions;
    const Clip* previous = first > 0 ? _state.clips[first - 1].get() : nullptr;
    for (const ClipPtr& clip : std::span(_state.clips).subspan(first)) {
        if (clip->Start() >= from) {
            const int64_t start = previous ? previous->End() : 0;
            const int64_t length = SnapToFrame(clip->Length());
            if (clip->Start() != start || clip->Length() != length) {
                clip->SetStartTime(Ticks(start));
                clip->SetDuration(Ticks(length));
                StoreClip(*clip, false);
            }
            if (clip->IsTransition() && (start == 0 || previous->IsTransition()))
                strayTransitions.push_back(clip);
            CheckMediaForClip(*clip, previous);
        }
        previous = clip.get();
    }

    if (previous && previous->IsTransition())
        strayTransitions.push_back(_state.clips.back());
    return strayTransitions;
}

std::vector<Track::ClipPtr> Track::SeparateClips(int64_t from, size_t first)
{
    std::vector<ClipPtr> covered;
    int64_t previousEnd = first > 0 ? _state.clips[first - 1]->End() : 0;
    for (const ClipPtr& clip : std::span(_state.clips).subspan(first)) {
        if (clip->Start() >= from) {
            if (const int64_t overlap = previousEnd - clip->Start(); overlap > 0) {
                const int64_t remainder = SnapToFrame(clip->Length() - overlap);
                if (remainder <= 0) {
                    covered.push_back(clip);
                    continue;
                }
                clip->ExtendHead(-overlap);
                clip->SetDuration(Ticks(remainder));
                StoreClip(*clip, true);
            }
            CheckMediaForClip(*clip, nullptr);
        }
        previousEnd = clip->End();
    }
    return covered;
}

void Track::CheckMediaForClip(Clip& clip, const Clip* previous) const
{
    const bool rendered = clip.IsRenderRequired();
    for (long index = 0; index < clip.GetMediaCount(); ++index) {
        const bool leadsIn = rendered && index == 0 && previous && previous->IsTransition();
        const auto media = clip.GetMediaAt(index);
        const bool spanChanged =
            RepairSpan(*media, clip.Length(), leadsIn ? std::optional(previous->Length()) : std::nullopt);
        const bool fadesChanged = RepairFades(*media);
        if (!spanChanged && !fadesChanged)
            continue;

        if (rendered) {
            clip.ResetIsRendered();
            StoreClip(clip, true);
        } else {
            media->UpdateArchive();
        }
    }
}

void Track::UpdateTransitionFlags(size_t first)
{
    const auto lock = _project.Lock();
    const std::vector<ClipPtr>& clips = _state.clips;
    for (size_t index = first; index < clips.size(); ++index) {
        if (clips[index]->IsTransition())
            continue;
        clips[index]->SetHeadTransition(index > 0 && clips[index - 1]->IsTransition());
        clips[index]->SetTailTransition(index + 1 < clips.size() && clips[index + 1]->IsTransition());
    }
}

} // namespace TimelineModel
