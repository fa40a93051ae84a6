#include "model/storage/TimelineArchive.h"

#include "base/Log.h"
#include "model/storage/Checkpoint.h"
#include "model/storage/RowMapping.h"
#include "model/timeline/MediaSetup.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace TimelineModel {

namespace {

/// `rows` are those of the whole project, by clip and index.
void ReadMediaOfClip(Clip& clip, const std::vector<MediaRow>& rows, const ProjectLink& project)
{
    for (const MediaRow& row : std::ranges::equal_range(rows, clip.GetClipID(), {}, &MediaRow::clipID)) {
        // A clip's list of media has no holes.
        if (row.mediaIndex < 0 || row.mediaIndex > clip.GetMediaCount())
            continue;

        const auto media = MakeMedia(row, project);
        const auto asset = media->GetAsset();
        if (media->GetMaxDuration().value == 0)
            media->SetMaxDuration(Ticks(SecondsToTicks(asset->GetDuration())));
        clip.SetMedia(row.mediaIndex, media);
        PI_LOG(AREA_TIMELINE, LOG_DETAIL, "Read media id=%d index=%ld, type=%d url=%s renderedURL=%s\n", row.mediaID,
               row.mediaIndex, asset->GetAssetType(), row.assetUrl.c_str(), row.renderedUrl.c_str());
        PI_CheckMedia(*media);
    }
}

} // namespace

TimelineArchive::TimelineArchive(Timeline& timeline, std::string name, std::string path)
    : _timeline(timeline)
    , _name(std::move(name))
    , _path(std::move(path))
{
}

TimelineArchive::~TimelineArchive() = default;

bool TimelineArchive::OpenDatabase(bool headerOnly)
{
    return _file.Open(_path) && ReadProject(headerOnly);
}

void TimelineArchive::CloseDatabase()
{
    if (const std::optional<std::string> error = _file.Close())
        PI_LOG(AREA_TIMELINE, LOG_ERROR, "Error closing database %s", error->c_str());
    _opened = false;
    // As much as SQLite can give back.
    sqlite3_release_memory(99'999'999);
}

bool TimelineArchive::Rename(std::string name, std::string path)
{
    const std::string oldName = std::exchange(_name, std::move(name));
    _path = std::move(path);
    _journal.RenameRenderFolder(oldName, _name);
    if (!_file.Open(_path))
        return false;

    // Should this fail, the movies count as gone and are rendered again.
    if (oldName != _name)
        Checked(_file.RenameRenderFolder(oldName, _name));
    return ReadProject(false);
}

bool TimelineArchive::ReadProject(bool headerOnly)
{
    std::optional<HeaderRow> header = _file.ReadHeader();
    if (!header)
        return false;
    ApplyHeader(std::move(*header));
    if (!headerOnly && !ReadFromDatabase())
        return false;

    _opened = true;
    if (!headerOnly)
        LayOut();
    return true;
}

void TimelineArchive::LayOut()
{
    const auto layOut = [&] {
        _timeline.Validate();
        _timeline.UpdateDuration();
    };
    if (!_deferredLayout) {
        // A project that cannot be written can still be looked at and exported.
        WriteTogether(layOut);
        return;
    }

    // The assets may be away only for now, on an unplugged disk or until the catalogue is filled again. Merely
    // looking at the project must not cost it the order of its clips and the transitions between them.
    std::vector<std::shared_ptr<Clip>> clips;
    for (const auto& track : _timeline.GetAllTracks())
        std::ranges::copy(track->GetAllClips(), std::back_inserter(clips));
    const bool wasIgnoring = std::exchange(_ignoreUpdates, true);
    layOut();
    _ignoreUpdates = wasIgnoring;
    for (const auto& clip : clips) {
        if (!_timeline.GetTrackForClip(clip))
            _deferredLayout->push_back(clip->GetClipID());
    }
}

/// Brings the rows into line with memory, for an edit to build on.
void TimelineArchive::StoreDeferredLayout()
{
    if (!_deferredLayout)
        return;
    for (const int clipID : *_deferredLayout) {
        if (CanWrite())
            Checked(_file.DeleteMediaOfClip(clipID) && _file.DeleteClip(clipID));
    }
    for (const auto& track : _timeline.GetAllTracks()) {
        for (const auto& clip : track->GetAllClips())
            UpdateClip(*clip, true);
    }
    UpdateProjectData();
}

void TimelineArchive::ApplyHeader(HeaderRow header)
{
    _timeline.SetProjectDate(std::move(header.projectDate));
    _timeline.SetIcon(std::move(header.icon));
    _timeline.SetTimelineDuration(header.duration);
    _timeline.SetTimecode(header.timecode);
    _timeline.SetRenderIDFromArchive(header.renderID);
}

bool TimelineArchive::ReadFromDatabase()
{
    const std::optional<ProjectContents> contents = _file.ReadContents();
    if (!contents)
        return false;

    _deferredLayout.reset();
    const ProjectLink& project = _timeline.GetProjectLink();
    for (const TrackRow& row : contents->tracks) {
        const auto track = std::make_shared<Track>(row.trackType, project);
        track->SetTrackID(row.trackID);
        _timeline.InsertTrackFromArchive(track);
    }

    for (const ClipRow& row : contents->clips) {
        // A clip without its track or asset keeps its rows, and comes back with the asset.
        const auto track = _timeline.GetTrackByID(row.trackID);
        const auto clip = track ? MakeClip(row, project) : nullptr;
        if (track && !clip)
            _deferredLayout.emplace();
        if (!clip)
            continue;

        track->InsertClipFromArchive(clip);
        PI_LOG(AREA_TIMELINE, LOG_DETAIL, "Read clip id=%d start=%lld (type=%d)\n", row.clipID,
               static_cast<long long>(row.startTime), clip->GetAssetType());
        ReadMediaOfClip(*clip, contents->media, project);
    }
    return true;
}

} // namespace TimelineModel
