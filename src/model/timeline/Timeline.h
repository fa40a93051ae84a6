#pragma once

#include "model/timeline/IKivArchiveable.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Track.h"

#include <functional>

namespace TimelineModel {

/// The model's project. It owns the archive that keeps its file, and hands every write and undo step on to it.
class Timeline final : public ITimeline, public IKivArchiveable, public IXmlSerialize {
public:
    using TrackPtr = std::shared_ptr<Track>;

    /// Everything that an edit can change about a project.
    struct State {
        Time duration = Ticks(0);
        std::vector<TrackPtr> tracks;
        Timecode timecode = tc30;
        bool clipsRendered = false;
        std::vector<uint8_t> icon;
        std::string projectDate;
    };

    /// Opens the project file, or creates it. Empty when it is no project, damaged or cannot be made.
    static std::shared_ptr<Timeline> Open(const std::string& name, const std::string& path, bool headerOnly);
    /// Reads the project file as `Open` does, and leaves it exactly as it is; nothing done to the timeline is stored.
    /// Empty when it is no project of this version, or damaged.
    static std::shared_ptr<Timeline> Read(const std::string& name, const std::string& path);
    static std::shared_ptr<Timeline> CreateInMemory();

    /// Without tracks or file; see `Open` and `CreateInMemory`.
    Timeline();
    ~Timeline() override;

    std::string GetName() const override { return _project.Read(_name); }
    std::string GetPath() const override { return _project.Read(_path); }
    Time GetTimelineDuration() const override { return _project.Read(_state.duration); }
    Timecode GetTimecode() const override { return _project.Read(_state.timecode); }
    void SetTimecode(Timecode timecode) override { _project.Write(_state.timecode, timecode); }
    long GetTrackCount() const override { return std::ssize(GetAllTracks()); }
    std::shared_ptr<ITrack> GetTrack(long index) const override;
    long GetTrackCountForType(TrackType type) const override { return std::ssize(TracksOfType(type)); }
    std::shared_ptr<ITrack> GetTrackForType(TrackType type, long index) const override;
    long GetTrackIndexForType(TrackType type, const std::shared_ptr<ITrack>& track) const override;
    std::shared_ptr<ITrack> CreateTrack(TrackType type) const override;
    bool InsertTrack(std::shared_ptr<ITrack> track, std::shared_ptr<ITrack> before) override;
    bool RemoveTrack(std::shared_ptr<ITrack> track) override;
    void SetClipsRendered(bool rendered) override { _project.Write(_state.clipsRendered, rendered); }
    bool GetClipsRendered() const override { return _project.Read(_state.clipsRendered); }
    bool NeedRender() const override;
    std::shared_ptr<ITrack> GetTrackForClip(const std::shared_ptr<IClip>& clip) const override;
    bool CanSplitClip(Time time) const override;
    bool BeginTransaction(const std::string& name, Time time, const std::shared_ptr<IClip>& clip) override;
    bool CommitTransaction(Time time, const std::shared_ptr<IClip>& clip) override;
    bool AbortTransaction() override;
    std::string GetStorageError() const override;
    bool WasFileInUse() const override;
    bool WasStepNotInFile() const override;
    long GetAbsentClipCount() const override;
    long GetUnlistedClipCount() const override;
    long GetCrowdedOutClipCount() const override;
    bool ShowsTheSameAs(const ITimeline& other) const override;
    bool ReadAgain(std::shared_ptr<IClip>& clip) override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    bool UndoTransaction(Time& time, std::shared_ptr<IClip>& clip) override;
    bool RedoTransaction(Time& time, std::shared_ptr<IClip>& clip) override;
    long GetIconDataSize() const override;
    std::vector<uint8_t> GetIconData() const override { return _project.Read(_state.icon); }
    std::string GetProjectDate() const override { return _project.Read(_state.projectDate); }
    bool SetIcon(std::vector<uint8_t> bytes) override;
    void SetProjectDate(std::string date) override;
    void SetTimelineDuration(Time duration) override { _project.Write(_state.duration, duration); }
    Time GetTimeOfCutWithinRange(Time start, Time end, bool primaryOnly) const override;

    XmlNodePtr GetData(CMediaList& mediaList, std::string& error) const override;
    XmlNodePtr WriteXml(CMediaList& mediaList, std::string& error) const override;

    /// Holds off all edits, for a thread that needs several calls to see one state. Keep it short, and neither wait
    /// for another thread nor call the title engine meanwhile.
    [[nodiscard]] ProjectLink::Guard Lock() const { return _project.Lock(); }
    const ProjectLink& GetProjectLink() const { return _project; }

    /// The number that names the project's next rendered movie. None is handed out twice. Any thread.
    long GetNextRenderID();
    long GetRenderIDForArchive() const { return _project.Read(_renderID); }
    void SetRenderIDFromArchive(long id);
    /// Makes the movie at `url` the media's render, unless `isCurrent` says that the clip has changed since it was
    /// rendered. A render is no part of any edit: one that finishes while a step is open waits until the step ends,
    /// so that undoing the step leaves it, and is then asked again. False when it is refused now, and the caller
    /// deletes it; a render that waited and is refused is deleted here. Any thread; `isCurrent` runs under the
    /// project's lock, on this thread or on the one that ends the step, so it owns what it looks at.
    bool StoreRender(const std::shared_ptr<Media>& media, std::string url, std::function<bool()> isCurrent);

    std::vector<TrackPtr> GetAllTracks() const { return _project.Read(_state.tracks); }
    TrackPtr GetTrackByID(int id) const;
    std::shared_ptr<Clip> GetClipByID(int id) const;
    /// Appends a track that was read from the file. Writes nothing.
    void InsertTrackFromArchive(TrackPtr track);
    /// Lets go of all tracks. Whoever still holds them, their clips or media can no longer write to the file.
    void DropTracks();

    void UpdateDuration();
    void UpdateTransitionFlags();
    /// Lays out all tracks.
    void Validate();

    /// Closes the file, so that it can be moved. False without a file and inside an open step.
    bool PrepareToRename();
    /// Reads the project again from where its file now lies.
    bool Rename(const std::string& name, const std::string& path);
    /// Gives up the file for good.
    void PrepareToDelete();

    State GetState() const { return _project.Read(_state); }
    /// Writes nothing.
    void SetState(State state) { _project.Write(_state, std::move(state)); }

private:
    /// `open` fills the timeline from the file of its archive.
    static std::shared_ptr<Timeline> OpenWith(const std::string& name, const std::string& path, bool headerOnly,
                                              const std::function<bool(TimelineArchive&)>& open);
    void AddDefaultTracks();
    std::vector<TrackPtr> TracksOfType(TrackType type) const;
    void StoreTracksFrom(size_t index);
    bool StoreHeader();
    bool Replay(bool (TimelineArchive::*replay)(Time&, int&), Time& time, std::shared_ptr<IClip>& clip);

    ProjectLink _project;
    std::string _name;
    std::string _path;
    State _state;
    long _renderID = 1;
    /// Null for a project without a file.
    std::unique_ptr<TimelineArchive> _archive;
};

} // namespace TimelineModel
