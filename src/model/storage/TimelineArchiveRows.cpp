// The row writers. In a replay each media row has an action of its own, so the clip writers leave the media alone,
// and objects that come back bring their ids with them.

#include "base/Log.h"
#include "model/storage/RowMapping.h"
#include "model/storage/TimelineArchive.h"
#include "model/timeline/Timeline.h"

#include <algorithm>

namespace TimelineModel {

namespace {

void LogMedia(const char* verb, const Media& media, const MediaRow& row)
{
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "%s media id=%d index=%ld type=%d url=%s renderedURL=%s\n", verb, row.mediaID,
           row.mediaIndex, media.GetAsset()->GetAssetType(), row.assetUrl.c_str(), row.renderedUrl.c_str());
}

} // namespace

bool TimelineArchive::CanWrite() const
{
    return _opened && !_readOnly && !_ignoreUpdates && !_failure;
}

bool TimelineArchive::Checked(bool succeeded)
{
    if (!succeeded) {
        PI_LOG(AREA_TIMELINE, LOG_ERROR, "%s\n", _file.GetError().c_str());
        if (_inTransaction)
            NoteFailure();
    }
    return succeeded;
}

void TimelineArchive::NoteFailure()
{
    _failure = Failure{.reason = _file.GetError(), .isFileInUse = _file.FoundFileInUse()};
}

bool TimelineArchive::UpdateProjectData()
{
    if (!CanWrite())
        return false;

    const HeaderRow row{.projectDate = _timeline.GetProjectDate(),
                        .icon = _timeline.GetIconData(),
                        .duration = _timeline.GetTimelineDuration(),
                        .timecode = _timeline.GetTimecode(),
                        .renderID = _timeline.GetRenderIDForArchive()};
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "Updated projectData renderID=%ld\n", row.renderID);
    return Checked(_file.Update(row));
}

void TimelineArchive::UpdateTimelineDuration()
{
    _timeline.UpdateDuration();
}

bool TimelineArchive::UpdateTrack(Track& track)
{
    if (!CanWrite())
        return false;

    const TrackRow row{
        .trackID = track.GetTrackID(), .trackType = track.GetTrackType(), .trackIndex = track.GetTrackIndex()};
    if (row.trackID != kNotStored)
        return Checked(_file.Update(row));
    track.SetTrackID(_file.Insert(row));
    return Checked(track.GetTrackID() != kNotStored);
}

bool TimelineArchive::RemoveTrack(Track& track)
{
    if (!CanWrite() || track.GetTrackID() == kNotStored || !Checked(_file.DeleteTrack(track.GetTrackID())))
        return false;
    track.SetTrackID(kNotStored);
    track.SetTrackIndex(-1);
    return true;
}

bool TimelineArchive::AddClip(Clip& clip, const Track& track)
{
    if (!CanWrite() || track.GetTrackID() == kNotStored || (clip.GetClipID() != kNotStored && !_replaying))
        return false;

    ClipRow row = RowOf(clip);
    row.trackID = track.GetTrackID();
    row.clipID = _file.Insert(row);
    if (!Checked(row.clipID != kNotStored))
        return false;

    clip.SetClipID(row.clipID);
    clip.SetTrackID(row.trackID);
    _journal.RecordAddClip(std::move(row));
    return _replaying || std::ranges::all_of(clip.GetAllMedia(), [&](const auto& media) {
               return AddMedia(clip, media->GetMediaIndex(), *media);
           });
}

bool TimelineArchive::UpdateClip(Clip& clip, bool withMedia)
{
    if (!CanWrite() || clip.GetClipID() == kNotStored)
        return false;

    ClipUpdate row = UpdateOf(clip);
    std::optional<ClipUpdate> stored = IsStepOpen() ? _file.ReadClip(row.clipID) : std::nullopt;
    if (!Checked(_file.Update(row)))
        return false;
    if (stored)
        _journal.RecordUpdateClip(std::move(*stored), std::move(row));
    if (!withMedia || _replaying)
        return true;

    _timeline.SetClipsRendered(true);
    return std::ranges::all_of(clip.GetAllMedia(), [&](const auto& media) { return UpdateMedia(*media); });
}

bool TimelineArchive::RemoveClip(Clip& clip)
{
    if (!CanWrite() || clip.GetClipID() == kNotStored || (!_replaying && !RemoveMediaForClip(clip)))
        return false;
    if (!Checked(_file.DeleteClip(clip.GetClipID())))
        return false;

    _journal.RecordRemoveClip(RowOf(clip));
    clip.SetClipID(kNotStored);
    return true;
}

bool TimelineArchive::AddMedia(const Clip& clip, long index, Media& media)
{
    if (!CanWrite() || (media.GetMediaID() != kNotStored && !_replaying))
        return false;

    MediaRow row = RowOf(media);
    row.clipID = clip.GetClipID();
    row.mediaIndex = index;
    LogMedia("Added", media, row);
    row.mediaID = _file.Insert(row);
    if (!Checked(row.mediaID != kNotStored))
        return false;

    media.SetMediaID(row.mediaID);
    media.SetClipID(row.clipID);
    _journal.RecordAddMedia(std::move(row));
    return true;
}

bool TimelineArchive::UpdateMedia(Media& media)
{
    if (!CanWrite() || media.GetMediaID() == kNotStored)
        return false;

    MediaRow row = RowOf(media);
    std::optional<MediaRow> stored = IsStepOpen() ? _file.ReadMedia(row.mediaID) : std::nullopt;
    LogMedia("Updated", media, row);
    if (!Checked(_file.Update(row)))
        return false;
    if (stored)
        _journal.RecordUpdateMedia(std::move(*stored), std::move(row));
    return true;
}

bool TimelineArchive::MoveHiddenClip(int clipID, int64_t start)
{
    if (!CanWrite())
        return false;

    std::optional<ClipUpdate> stored = IsStepOpen() ? _file.ReadClip(clipID) : std::nullopt;
    if (!Checked(_file.MoveClip(clipID, start)))
        return false;
    if (stored) {
        ClipUpdate moved = *stored;
        moved.startTime = start;
        _journal.RecordUpdateClip(std::move(*stored), std::move(moved));
    }
    return true;
}

bool TimelineArchive::RemoveMediaForClip(const Clip& clip)
{
    if (!CanWrite() || !Checked(_file.DeleteMediaOfClip(clip.GetClipID())))
        return false;

    for (const auto& media : clip.GetAllMedia()) {
        _journal.RecordRemoveMedia(RowOf(*media));
        media->SetMediaID(kNotStored);
    }
    return true;
}

bool TimelineArchive::RemoveMedia(Media& media)
{
    if (!CanWrite() || media.GetMediaID() == kNotStored || !Checked(_file.DeleteMedia(media.GetMediaID())))
        return false;

    _journal.RecordRemoveMedia(RowOf(media));
    media.SetMediaID(kNotStored);
    return true;
}

} // namespace TimelineModel
