#include "model/storage/TimelineArchive.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "model/storage/Checkpoint.h"
#include "model/storage/ProjectFolders.h"
#include "model/storage/RowMapping.h"
#include "model/timeline/MediaSetup.h"
#include "platform/media/Resolver.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <span>
#include <tuple>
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

/// Whether the file that `url` names is in its place; also when the URL names no file.
bool IsFileThere(const std::string& url)
{
    const std::string path = AV::ResolvePath(url);
    return path.empty() || PI_Paths_FileExists(path);
}

/// For a clip whose asset is in the library but that has no room to come back. The library may not have been updated
/// since its file went again, and the user is then told that the file is gone, not that it is back.
HiddenReason ReasonForNoRoom(const Clip& clip)
{
    return IsFileThere(clip.GetAssetURL()) ? HiddenReason::NoRoom : HiddenReason::Absent;
}

/// For a clip whose asset is not in the library: its file may be back, and wait for the library to be updated.
HiddenReason ReasonForAbsence(const ClipRow& row)
{
    return !AV::ResolvePath(row.assetUrl).empty() && IsFileThere(row.assetUrl) ? HiddenReason::Unlisted
                                                                               : HiddenReason::Absent;
}

} // namespace

TimelineArchive::TimelineArchive(Timeline& timeline, std::string name, std::string path)
    : _timeline(timeline)
    , _name(std::move(name))
    , _path(std::move(path))
{
}

TimelineArchive::~TimelineArchive()
{
    // A step left open takes the renders that waited for it along: no row names them.
    for (const HeldRender& render : _heldRenders)
        RemoveRenderedMovie(render.url);
}

bool TimelineArchive::OpenDatabase(bool headerOnly)
{
    return _file.Open(_path) && ReadProject(headerOnly);
}

bool TimelineArchive::ReadDatabase()
{
    _readOnly = true;
    return _file.OpenToRead(_path) && ReadProject(false);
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

bool TimelineArchive::ReadAgain()
{
    return ReadFileAgain();
}

// Tracks are never undone, and whatever holds one of the project's tracks goes on with it.
bool TimelineArchive::ReadFileAgain()
{
    for (const auto& track : _timeline.GetAllTracks())
        _formerTracks[track->GetTrackID()] = track;
    _opened = false;
    _timeline.DropTracks();
    const bool read = ReadProject(false);
    _formerTracks.clear();
    return read;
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
    if (!headerOnly) {
        // Whatever laid the objects out before, they are now as this reading lays them out.
        ++_reading;
        LayOut();
        _hidden.NoteShown(_timeline);
    }
    return true;
}

void TimelineArchive::LayOut()
{
    const auto layOut = [&] {
        _timeline.Validate();
        _timeline.UpdateDuration();
    };
    if (_hidden.IsEmpty() && _returns.empty() && !_hasPlacedReturns) {
        // A project that cannot be written can still be looked at and exported.
        WriteTogether(layOut);
        return;
    }

    // The assets may be away only for now, on an unplugged disk or until the catalogue is filled again, and a clip
    // that comes back must leave the project as the user had it once its asset is away again. Merely looking at the
    // project leaves the layout in its file as it was; the first edit stores the layout. Only what the opening must
    // tell at once is written below: the length that it shows, and the marks of songs hidden in a file of the build
    // before.
    std::vector<std::shared_ptr<Clip>> clips;
    for (const auto& track : _timeline.GetAllTracks())
        std::ranges::copy(track->GetAllClips(), std::back_inserter(clips));
    for (const Return& back : _returns) {
        for (const auto& run : back.runs)
            std::ranges::copy(run, std::back_inserter(clips));
    }
    const bool wasIgnoring = std::exchange(_ignoreUpdates, true);
    _timeline.Validate();
    PutBackReturns();
    _timeline.UpdateDuration();
    _ignoreUpdates = wasIgnoring;
    for (const auto& clip : clips) {
        if (!_timeline.GetTrackForClip(clip))
            _hidden.Hide(clip->GetClipID(), HiddenReason::Beside);
    }
    _isLayoutDeferred = true;
    // The length is not part of the layout, and the project page is to show the one that the opening shows.
    WriteTogether([&] {
        UpdateProjectData();
        StoreMissingMarks();
    });
}

// A build before this one stored a hidden song at its own start, and let the user put another song over its span
// meanwhile. While one is away it is known which of the two was hidden; when both are back, the opening judges by the
// length stored with the file, which the opening itself then changes. So the mark of the song that gives way is stored
// at once, and the song that the user sees keeps its span at every later opening.
void TimelineArchive::StoreMissingMarks()
{
    for (const auto& [clipID, start] : std::exchange(_missingMarks, {})) {
        if (CanWrite())
            MoveHiddenClip(clipID, HiddenClips::MarkedStart(start));
    }
}

void TimelineArchive::PutBackReturns()
{
    for (const Return& back : std::exchange(_returns, {})) {
        std::shared_ptr<Clip> after = back.after;
        for (const auto& run : back.runs) {
            std::vector<std::shared_ptr<Clip>> stayHidden;
            if (!back.track->ReturnClips(after, run, stayHidden)) {
                for (const auto& clip : run)
                    _hidden.Hide(clip->GetClipID(),
                                 clip->IsTransition() ? HiddenReason::Beside : ReasonForNoRoom(*clip));
                continue;
            }
            for (const auto& clip : stayHidden)
                _hidden.Hide(clip->GetClipID(), HiddenReason::Beside);
            after =
                *std::ranges::find_if(run.rbegin(), run.rend(), [](const auto& clip) { return !clip->IsTransition(); });
        }
    }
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

void TimelineArchive::StoreHiddenPlaces(const ClipOrders& orders)
{
    if (_hidden.IsEmpty() || !CanWrite())
        return;
    for (const auto& [clipID, start] : _hidden.Store(_timeline, orders)) {
        if (!MoveHiddenClip(clipID, start))
            return;
    }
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
    _returns.clear();
    _hasPlacedReturns = false;
    _isLayoutDeferred = false;
    _missingMarks.clear();
    const ProjectLink& project = _timeline.GetProjectLink();
    for (const TrackRow& row : contents->tracks) {
        const auto former = _formerTracks.find(row.trackID);
        const bool isFormer = former != _formerTracks.end() && former->second->GetTrackType() == row.trackType;
        const auto track = isFormer ? former->second : std::make_shared<Track>(row.trackType, project);
        track->SetState({.trackID = row.trackID});
        _timeline.InsertTrackFromArchive(track);
    }

    // A clip without its track keeps its rows, and is never shown again.
    std::map<int, std::vector<ReadClip>> clipsByTrack;
    for (const ClipRow& row : contents->clips) {
        if (_timeline.GetTrackByID(row.trackID))
            clipsByTrack[row.trackID].push_back({&row, MakeClip(row, project)});
    }
    for (const auto& [trackID, clips] : clipsByTrack) {
        Track& track = *_timeline.GetTrackByID(trackID);
        if (track.GetTrackEditType() == tePacked)
            ReadTrack(track, clips, *contents);
        else
            ReadPlacedTrack(track, clips, *contents);
    }
    return true;
}

void TimelineArchive::ShowClip(Track& track, const std::shared_ptr<Clip>& clip, const ProjectContents& contents)
{
    track.InsertClipFromArchive(clip);
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "Read clip id=%d start=%lld (type=%d)\n", clip->GetClipID(),
           static_cast<long long>(clip->Start()), clip->GetAssetType());
    ReadMediaOfClip(*clip, contents.media, _timeline.GetProjectLink());
}

// The clips that were hidden when the track was last stored lie, in their order, just before the end of the clip that
// they follow, so that they overlap it; those at the head of the track lie before 0. The others lie one after the
// other. The builds before followed the same rule, but the earlier of them left a run where a split of the clip in
// front found it, after the first part. So a run before a part that goes on from the clip in front lies either where
// the user put it or where such a split left it, and no row tells which. The reading favours the files of the later
// builds: the run comes back between the parts, where the user put it in those files, and where the earlier builds
// themselves brought it back.
void TimelineArchive::ReadTrack(Track& track, const std::vector<ReadClip>& clips, const ProjectContents& contents)
{
    std::vector<size_t> laidOut;
    std::vector<std::vector<size_t>> hiddenRuns;
    std::vector<size_t> anchors; ///< For each hidden run, the number of clips laid out before it.
    int64_t end = 0;
    for (size_t index = 0; index < clips.size(); ++index) {
        const ClipRow& row = *clips[index].row;
        if (row.startTime < end || row.startTime < 0) {
            if (hiddenRuns.empty() || anchors.back() != laidOut.size() || hiddenRuns.back().back() + 1 != index) {
                hiddenRuns.emplace_back();
                anchors.push_back(laidOut.size());
            }
            hiddenRuns.back().push_back(index);
        } else {
            laidOut.push_back(index);
            end = row.startTime + row.duration;
        }
    }

    std::vector<std::shared_ptr<Clip>> shown;
    const std::vector<bool> isShown = HideWhatCannotShow(clips, laidOut);
    for (size_t at = 0; at < laidOut.size(); ++at) {
        shown.push_back(isShown[at] ? clips[laidOut[at]].clip : nullptr);
        if (isShown[at])
            ShowClip(track, shown.back(), contents);
    }
    for (size_t run = 0; run < hiddenRuns.size(); ++run) {
        const auto before = std::span(shown).first(anchors[run]);
        const auto after = std::ranges::find_if(before.rbegin(), before.rend(),
                                                [](const auto& clip) { return clip && !clip->IsTransition(); });
        QueueReturn(track, clips, hiddenRuns[run], after == before.rend() ? nullptr : *after, contents);
    }

    std::vector<int> order;
    for (size_t at = 0, run = 0; at <= laidOut.size(); ++at) {
        for (; run < hiddenRuns.size() && anchors[run] == at; ++run) {
            for (const size_t index : hiddenRuns[run])
                order.push_back(clips[index].row->clipID);
        }
        if (at < laidOut.size())
            order.push_back(clips[laidOut[at]].row->clipID);
    }
    _hidden.AddTrack(track.GetTrackID(), std::move(order));
}

// A transition belongs to the cut between two clips, and that cut is not there while one of them is away.
std::vector<bool> TimelineArchive::HideWhatCannotShow(const std::vector<ReadClip>& clips,
                                                      const std::vector<size_t>& group)
{
    std::vector<bool> shown(group.size());
    const auto isPresent = [&](size_t at) { return at >= group.size() || clips[group[at]].clip; };
    for (size_t at = 0; at < group.size(); ++at) {
        const auto& clip = clips[group[at]].clip;
        shown[at] = clip && (!clip->IsTransition() || ((at == 0 || isPresent(at - 1)) && isPresent(at + 1)));
        if (!shown[at])
            _hidden.Hide(clips[group[at]].row->clipID,
                         clip ? HiddenReason::Beside : ReasonForAbsence(*clips[group[at]].row));
    }
    return shown;
}

void TimelineArchive::QueueReturn(Track& track, const std::vector<ReadClip>& clips, const std::vector<size_t>& run,
                                  std::shared_ptr<Clip> after, const ProjectContents& contents)
{
    Return back{.track = &track, .after = std::move(after), .runs = {{}}};
    const std::vector<bool> shown = HideWhatCannotShow(clips, run);
    for (size_t at = 0; at < run.size(); ++at) {
        if (!shown[at]) {
            if (!back.runs.back().empty())
                back.runs.emplace_back();
            continue;
        }
        const auto& clip = clips[run[at]].clip;
        back.runs.back().push_back(clip);
        ReadMediaOfClip(*clip, contents.media, _timeline.GetProjectLink());
    }
    std::erase_if(back.runs, [](const auto& part) { return part.empty(); });
    if (!back.runs.empty())
        _returns.push_back(std::move(back));
}

// The clips shown when the track was last stored come first. A clip that was hidden then comes back only to a span
// that is still free; so does one of a file that marks no clip as hidden, where every clip that was put over a hidden
// one was stored later, under a greater id. Such a file can also hold a song that the user trimmed over the span of
// one that was away: that song must win. While the other is away the opening knows it; where both are back, the length
// stored with the file, which is that of the layout last shown, tells it where the hidden song ended beyond it, and
// where the other tracks were longer, the newer id still wins. Either way the mark of the song that gives way is
// stored at the opening.
void TimelineArchive::ReadPlacedTrack(Track& track, const std::vector<ReadClip>& clips, const ProjectContents& contents)
{
    std::vector<const ReadClip*> candidates;
    for (const ReadClip& clip : clips)
        candidates.push_back(&clip);
    const auto wasHidden = [](const ReadClip* clip) { return clip->row->startTime < 0; };
    const int64_t storedLength = _timeline.GetTimelineDuration().value;
    const auto endsAfterLayout = [&](const ReadClip* clip) {
        return clip->row->startTime + clip->row->duration > storedLength;
    };
    std::ranges::stable_sort(candidates, [&](const ReadClip* one, const ReadClip* other) {
        return std::tuple(wasHidden(one), endsAfterLayout(one), -one->row->clipID)
               < std::tuple(wasHidden(other), endsAfterLayout(other), -other->row->clipID);
    });

    std::vector<std::pair<int64_t, std::shared_ptr<Clip>>> shown;
    std::vector<const ReadClip*> unmarked;
    for (const ReadClip* candidate : candidates) {
        const ClipRow& row = *candidate->row;
        const int64_t start = wasHidden(candidate) ? HiddenClips::MarkedStart(row.startTime) : row.startTime;
        const int64_t end = start + row.duration;
        const bool isTaken = std::ranges::any_of(
            shown, [&](const auto& other) { return start < other.second->End() && other.first < end; });
        if (!candidate->clip || isTaken) {
            _hidden.Hide(row.clipID, candidate->clip ? ReasonForNoRoom(*candidate->clip) : ReasonForAbsence(row));
            _hidden.AddPlace(row.clipID, start);
            if (!wasHidden(candidate))
                unmarked.push_back(candidate);
            continue;
        }
        if (wasHidden(candidate)) {
            candidate->clip->SetStartTime(Ticks(start));
            _hasPlacedReturns = true;
        }
        shown.emplace_back(start, candidate->clip);
    }
    for (const ReadClip* candidate : unmarked) {
        const int64_t start = candidate->row->startTime;
        const int64_t end = start + candidate->row->duration;
        const bool isCovered = std::ranges::any_of(
            shown, [&](const auto& other) { return start < other.second->End() && other.first < end; });
        if (isCovered)
            _missingMarks.emplace_back(candidate->row->clipID, start);
    }
    std::ranges::sort(shown, {}, [](const auto& clip) { return clip.first; });
    for (const auto& [start, clip] : shown)
        ShowClip(track, clip, contents);
}

} // namespace TimelineModel
