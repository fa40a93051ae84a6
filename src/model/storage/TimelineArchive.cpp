#include "model/storage/TimelineArchive.h"

#include "base/Log.h"
#include "model/storage/Checkpoint.h"
#include "model/storage/RowMapping.h"
#include "model/timeline/MediaSetup.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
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
    if (_hidden.IsEmpty()) {
        // A project that cannot be written can still be looked at and exported.
        WriteTogether(layOut);
        return;
    }

    // The assets may be away only for now, on an unplugged disk or until the catalogue is filled again. Merely
    // looking at the project must not change its file; the first edit stores the layout.
    std::vector<std::shared_ptr<Clip>> clips;
    for (const auto& track : _timeline.GetAllTracks())
        std::ranges::copy(track->GetAllClips(), std::back_inserter(clips));
    const bool wasIgnoring = std::exchange(_ignoreUpdates, true);
    layOut();
    _ignoreUpdates = wasIgnoring;
    for (const auto& clip : clips) {
        if (!_timeline.GetTrackForClip(clip))
            _hidden.Hide(clip->GetClipID(), false);
    }
    _isLayoutDeferred = true;
}

/// Brings the rows of the clips shown into line with memory, for an edit to build on.
void TimelineArchive::StoreDeferredLayout()
{
    if (!_isLayoutDeferred)
        return;
    for (const auto& track : _timeline.GetAllTracks()) {
        for (const auto& clip : track->GetAllClips())
            UpdateClip(*clip, true);
    }
    UpdateProjectData();
}

void TimelineArchive::StoreHiddenPlaces()
{
    if (!_hidden.IsEmpty() && CanWrite())
        Checked(_hidden.Store(_timeline, _file));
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

    _hidden.Clear();
    _isLayoutDeferred = false;
    const ProjectLink& project = _timeline.GetProjectLink();
    for (const TrackRow& row : contents->tracks) {
        const auto track = std::make_shared<Track>(row.trackType, project);
        track->SetTrackID(row.trackID);
        _timeline.InsertTrackFromArchive(track);
    }

    // A clip without its track keeps its rows, and is never shown again.
    std::map<int, std::vector<std::pair<int, std::shared_ptr<Clip>>>> clipsByTrack;
    for (const ClipRow& row : contents->clips) {
        if (_timeline.GetTrackByID(row.trackID))
            clipsByTrack[row.trackID].emplace_back(row.clipID, MakeClip(row, project));
    }
    for (const auto& [trackID, clips] : clipsByTrack)
        ReadTrack(*_timeline.GetTrackByID(trackID), clips, *contents);
    return true;
}

void TimelineArchive::ReadTrack(Track& track, const std::vector<std::pair<int, std::shared_ptr<Clip>>>& clips,
                                const ProjectContents& contents)
{
    const bool isPacked = track.GetTrackEditType() == tePacked;
    const auto isAbsent = [&](size_t index) { return !clips[index].second; };
    std::vector<int> order;
    for (size_t index = 0; index < clips.size(); ++index) {
        const auto& [clipID, clip] = clips[index];
        order.push_back(clipID);
        // A transition belongs to the cut between two clips, and that cut is not there while one of them is away.
        const bool isAfterAbsent = index > 0 && isAbsent(index - 1);
        const bool isBeforeAbsent = index + 1 < clips.size() && isAbsent(index + 1);
        const bool isBesideAbsent = isPacked && clip && clip->IsTransition() && (isAfterAbsent || isBeforeAbsent);
        if (!clip || isBesideAbsent) {
            _hidden.Hide(clipID, !clip);
            continue;
        }

        // The layout gives a packed track's clips their starts. Those that were hidden at its head are stored before
        // it.
        if (isPacked && clip->Start() < 0)
            clip->SetStartTime(Ticks(0));
        track.InsertClipFromArchive(clip);
        PI_LOG(AREA_TIMELINE, LOG_DETAIL, "Read clip id=%d start=%lld (type=%d)\n", clipID,
               static_cast<long long>(clip->Start()), clip->GetAssetType());
        ReadMediaOfClip(*clip, contents.media, _timeline.GetProjectLink());
    }
    if (isPacked)
        _hidden.AddTrack(track.GetTrackID(), std::move(order));
}

} // namespace TimelineModel
