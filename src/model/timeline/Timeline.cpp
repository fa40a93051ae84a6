#include "model/timeline/Timeline.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "model/storage/TimelineArchive.h"

#include <algorithm>

namespace TimelineModel {

namespace {

using TrackPtr = Timeline::TrackPtr;

TrackPtr AsTrack(const std::shared_ptr<ITrack>& track)
{
    return std::static_pointer_cast<Track>(track);
}

TrackPtr TrackAt(const std::vector<TrackPtr>& tracks, long index)
{
    return index >= 0 && index < std::ssize(tracks) ? tracks[static_cast<size_t>(index)] : nullptr;
}

TrackPtr FindTrack(const std::vector<TrackPtr>& tracks, const auto& matches)
{
    return TrackAt(tracks, std::ranges::find_if(tracks, matches) - tracks.begin());
}

int IDOf(const std::shared_ptr<IClip>& clip)
{
    return clip ? AsClip(clip)->GetClipID() : kNotStored;
}

/// A clip as the user sees it: by row, place and media.
struct ShownClip {
    int trackID;
    int clipID;
    int64_t start;
    int64_t length;
    std::vector<std::pair<std::string, bool>> media; ///< Asset and whether it is missing.

    bool operator==(const ShownClip&) const = default;
};

std::vector<ShownClip> ShownClips(const std::vector<TrackPtr>& tracks)
{
    std::vector<ShownClip> shown;
    for (const TrackPtr& track : tracks) {
        for (const auto& clip : track->GetAllClips()) {
            ShownClip& seen = shown.emplace_back(track->GetTrackID(), clip->GetClipID(), clip->Start(), clip->Length());
            for (long index = 0; index < clip->GetMediaCount(); ++index) {
                const auto media = clip->GetMediaAt(index);
                seen.media.emplace_back(media ? media->GetAsset()->GetURL() : std::string(),
                                        media && media->IsMissing());
            }
        }
    }
    return shown;
}

} // namespace

std::shared_ptr<Timeline> Timeline::Open(const std::string& name, const std::string& path, bool headerOnly)
{
    return OpenWith(name, path, headerOnly, [&](TimelineArchive& archive) { return archive.OpenDatabase(headerOnly); });
}

std::shared_ptr<Timeline> Timeline::Read(const std::string& name, const std::string& path)
{
    return OpenWith(name, path, false, &TimelineArchive::ReadDatabase);
}

std::shared_ptr<Timeline> Timeline::OpenWith(const std::string& name, const std::string& path, bool headerOnly,
                                             const std::function<bool(TimelineArchive&)>& open)
{
    auto timeline = std::make_shared<Timeline>();
    timeline->_name = name;
    timeline->_path = path;
    timeline->_archive = std::make_unique<TimelineArchive>(*timeline, name, path);
    TimelineArchive& archive = *timeline->_archive;
    timeline->_project.SetArchive(&archive);

    if (!open(archive)) {
        PI_LOG(AREA_TIMELINE, LOG_ERROR, "Could not open the project %s\n", path.c_str());
        return nullptr;
    }
    const bool isNew = !headerOnly && timeline->_state.tracks.empty();
    if (isNew && !archive.WriteTogether([&] { timeline->AddDefaultTracks(); }))
        return nullptr;
    return timeline;
}

std::shared_ptr<Timeline> Timeline::CreateInMemory()
{
    auto timeline = std::make_shared<Timeline>();
    timeline->AddDefaultTracks();
    return timeline;
}

Timeline::Timeline() = default;

Timeline::~Timeline()
{
    // Waits for a render result that is being stored.
    const auto lock = Lock();
    _project.SetArchive(nullptr);
}

void Timeline::AddDefaultTracks()
{
    for (const TrackType type : {ttPrimaryVideo, ttBackgroundAudio, ttBackgroundAudio, ttBackgroundAudio})
        InsertTrack(CreateTrack(type), nullptr);
}

std::shared_ptr<ITrack> Timeline::GetTrack(long index) const
{
    const auto lock = Lock();
    return TrackAt(_state.tracks, index);
}

std::vector<TrackPtr> Timeline::TracksOfType(TrackType type) const
{
    std::vector<TrackPtr> tracks = GetAllTracks();
    std::erase_if(tracks, [&](const TrackPtr& track) { return track->GetTrackType() != type; });
    return tracks;
}

std::shared_ptr<ITrack> Timeline::GetTrackForType(TrackType type, long index) const
{
    return TrackAt(TracksOfType(type), index);
}

long Timeline::GetTrackIndexForType(TrackType type, const std::shared_ptr<ITrack>& track) const
{
    const std::vector<TrackPtr> tracks = TracksOfType(type);
    const auto found = std::ranges::find(tracks, AsTrack(track));
    return found == tracks.end() ? -1 : found - tracks.begin();
}

TrackPtr Timeline::GetTrackByID(int id) const
{
    const auto lock = Lock();
    return FindTrack(_state.tracks, [&](const TrackPtr& track) { return track->GetTrackID() == id; });
}

std::shared_ptr<ITrack> Timeline::GetTrackForClip(const std::shared_ptr<IClip>& clip) const
{
    const auto lock = Lock();
    return FindTrack(_state.tracks, [&](const TrackPtr& track) { return track->IsClipInTrack(clip); });
}

std::shared_ptr<Clip> Timeline::GetClipByID(int id) const
{
    for (const TrackPtr& track : GetAllTracks()) {
        if (auto clip = track->GetClipByID(id))
            return clip;
    }
    return nullptr;
}

bool Timeline::NeedRender() const
{
    return std::ranges::any_of(GetAllTracks(), &Track::NeedRender);
}

bool Timeline::CanSplitClip(Time time) const
{
    return std::ranges::any_of(GetAllTracks(), [&](const TrackPtr& track) { return track->CanSplitClip(time); });
}

Time Timeline::GetTimeOfCutWithinRange(Time start, Time end, bool primaryOnly) const
{
    if (start.value <= 0 || end.value <= 0)
        return Ticks(0);

    const auto lock = Lock();
    const auto primary = GetTrackForType(ttPrimaryVideo, 0);
    for (const TrackPtr& track : _state.tracks) {
        if (primaryOnly && track != primary)
            continue;
        for (const Time edge : {start, end}) {
            const auto clip = AsClip(track->GetClipAtTime(edge));
            if (clip && clip->Start() >= start.value && clip->Start() <= end.value)
                return clip->GetStartTime();
        }
    }
    return Ticks(-kFrameTicks);
}

std::shared_ptr<ITrack> Timeline::CreateTrack(TrackType type) const
{
    return std::make_shared<Track>(type, _project);
}

bool Timeline::InsertTrack(std::shared_ptr<ITrack> track, std::shared_ptr<ITrack> before)
{
    KIV_ASSERT(track);
    const auto lock = Lock();
    const auto place = _state.tracks.insert(std::ranges::find(_state.tracks, AsTrack(before)), AsTrack(track));
    StoreTracksFrom(static_cast<size_t>(place - _state.tracks.begin()));
    return true;
}

void Timeline::InsertTrackFromArchive(TrackPtr track)
{
    const auto lock = Lock();
    _state.tracks.push_back(std::move(track));
}

bool Timeline::RemoveTrack(std::shared_ptr<ITrack> track)
{
    const auto lock = Lock();
    const auto found = std::ranges::find(_state.tracks, AsTrack(track));
    if (found == _state.tracks.end())
        return false;

    if (_archive)
        _archive->RemoveTrack(**found);
    const auto next = _state.tracks.erase(found);
    StoreTracksFrom(static_cast<size_t>(next - _state.tracks.begin()));
    return true;
}

void Timeline::StoreTracksFrom(size_t index)
{
    for (; index < _state.tracks.size(); ++index) {
        _state.tracks[index]->SetTrackIndex(static_cast<int>(index));
        if (_archive)
            _archive->UpdateTrack(*_state.tracks[index]);
    }
}

void Timeline::DropTracks()
{
    const auto lock = Lock();
    for (const TrackPtr& track : _state.tracks) {
        track->SetTrackID(kNotStored);
        for (const auto& clip : track->GetAllClips())
            clip->ForgetRows();
    }
    _state.tracks.clear();
}

void Timeline::UpdateDuration()
{
    const auto lock = Lock();
    int64_t longest = 0;
    for (const TrackPtr& track : _state.tracks)
        longest = std::max(longest, track->GetTrackDuration().value);

    const bool changed = longest != _state.duration.value;
    _state.duration = Ticks(longest);
    if (changed)
        StoreHeader();
}

void Timeline::UpdateTransitionFlags()
{
    for (const TrackPtr& track : GetAllTracks())
        track->UpdateTransitionFlags();
}

void Timeline::Validate()
{
    for (const TrackPtr& track : GetAllTracks())
        track->UpdateTimesForAllClips(Ticks(0));
}

bool Timeline::StoreHeader()
{
    return _archive && _archive->UpdateProjectData();
}

long Timeline::GetIconDataSize() const
{
    const auto lock = Lock();
    return std::ssize(_state.icon);
}

bool Timeline::SetIcon(std::vector<uint8_t> bytes)
{
    const auto lock = Lock();
    if (bytes.empty() && _state.icon.empty())
        return false;
    _state.icon = std::move(bytes);
    return StoreHeader();
}

void Timeline::SetProjectDate(std::string date)
{
    const auto lock = Lock();
    _state.projectDate = std::move(date);
    StoreHeader();
}

long Timeline::GetNextRenderID()
{
    const auto lock = Lock();
    const long id = _renderID++;
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "GetNextRenderID=%ld\n", id);
    StoreHeader();
    return id;
}

void Timeline::SetRenderIDFromArchive(long id)
{
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "RenderID from timeline=%ld\n", id);
    _project.Write(_renderID, id);
}

bool Timeline::StoreRender(const std::shared_ptr<Media>& media, std::string url, std::function<bool()> isCurrent)
{
    const auto lock = Lock();
    if (_archive && _archive->IsStepOpen()) {
        _archive->HoldRender(media, std::move(url), std::move(isCurrent));
        return true;
    }
    return isCurrent() && media->SetRenderedURL(std::move(url), true);
}

bool Timeline::BeginTransaction(const std::string& name, Time time, const std::shared_ptr<IClip>& clip)
{
    const int clipID = IDOf(clip);
    const auto lock = Lock();
    return _archive && _archive->BeginTransaction(name, time, clipID);
}

bool Timeline::CommitTransaction(Time time, const std::shared_ptr<IClip>& clip)
{
    const int clipID = IDOf(clip);
    const auto lock = Lock();
    if (!_archive)
        return false;
    SetIcon({});
    return _archive->CommitTransaction(time, clipID);
}

bool Timeline::AbortTransaction()
{
    const auto lock = Lock();
    return _archive && _archive->AbortTransaction();
}

std::string Timeline::GetStorageError() const
{
    const auto lock = Lock();
    return _archive ? _archive->GetStorageError() : std::string();
}

bool Timeline::WasFileInUse() const
{
    const auto lock = Lock();
    return _archive && _archive->IsStorageErrorFileInUse();
}

bool Timeline::WasStepNotInFile() const
{
    const auto lock = Lock();
    return _archive && _archive->IsStorageErrorStepNotInFile();
}

long Timeline::GetAbsentClipCount() const
{
    const auto lock = Lock();
    return _archive ? _archive->GetAbsentClipCount() : 0;
}

long Timeline::GetUnlistedClipCount() const
{
    const auto lock = Lock();
    return _archive ? _archive->GetUnlistedClipCount() : 0;
}

long Timeline::GetCrowdedOutClipCount() const
{
    const auto lock = Lock();
    return _archive ? _archive->GetCrowdedOutClipCount() : 0;
}

bool Timeline::ShowsTheSameAs(const ITimeline& other) const
{
    const auto& project = static_cast<const Timeline&>(other);
    return ShownClips(GetAllTracks()) == ShownClips(project.GetAllTracks());
}

// A clip keeps its id for as long as the file lives.
bool Timeline::ReadAgain(std::shared_ptr<IClip>& clip)
{
    const auto lock = Lock();
    if (!_archive || _archive->IsStepOpen())
        return false;
    const int clipID = IDOf(clip);
    const bool read = _archive->ReadAgain();
    if (_state.tracks.empty())
        AddDefaultTracks();
    clip = clipID == kNotStored ? nullptr : GetClipByID(clipID);
    return read;
}

bool Timeline::CanUndo() const
{
    const auto lock = Lock();
    return _archive && _archive->CanUndo();
}

bool Timeline::CanRedo() const
{
    const auto lock = Lock();
    return _archive && _archive->CanRedo();
}

bool Timeline::UndoTransaction(Time& time, std::shared_ptr<IClip>& clip)
{
    return Replay(&TimelineArchive::UndoTransaction, time, clip);
}

bool Timeline::RedoTransaction(Time& time, std::shared_ptr<IClip>& clip)
{
    return Replay(&TimelineArchive::RedoTransaction, time, clip);
}

bool Timeline::Replay(bool (TimelineArchive::*replay)(Time&, int&), Time& time, std::shared_ptr<IClip>& clip)
{
    const auto lock = Lock();
    int clipID = kNotStored;
    if (!_archive || !std::invoke(replay, *_archive, time, clipID))
        return false;
    if (clipID != kNotStored)
        clip = GetClipByID(clipID);
    return true;
}

bool Timeline::PrepareToRename()
{
    const auto lock = Lock();
    if (!_archive || _archive->IsStepOpen())
        return false;
    _archive->CloseDatabase();
    DropTracks();
    return true;
}

bool Timeline::Rename(const std::string& name, const std::string& path)
{
    const auto lock = Lock();
    _name = name;
    _path = path;
    const bool opened = _archive && _archive->Rename(name, path);
    if (_state.tracks.empty())
        AddDefaultTracks();
    return opened;
}

void Timeline::PrepareToDelete()
{
    const auto lock = Lock();
    _project.SetArchive(nullptr);
    _archive.reset();
    _path.clear();
    DropTracks();
}

} // namespace TimelineModel
