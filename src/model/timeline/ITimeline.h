#pragma once

#include "model/timeline/ITrack.h"

namespace TimelineModel {

/// One project: its tracks, the facts that the project list shows, and its undo history.
///
/// Edits are made on the main thread, between `BeginTransaction` and `CommitTransaction`. Other threads may read the
/// project and store renders at any time: each single call on it, its tracks, clips and media is serialised with the
/// others. Undo, redo and renaming may replace clip and media objects.
class ITimeline {
public:
    virtual ~ITimeline() = default;

    virtual std::string GetName() const = 0;
    /// The project file; empty for a project that lives in memory only.
    virtual std::string GetPath() const = 0;
    /// The end of the longest track.
    virtual Time GetTimelineDuration() const = 0;
    virtual Timecode GetTimecode() const = 0;
    virtual void SetTimecode(Timecode timecode) = 0;

    virtual long GetTrackCount() const = 0;
    /// Empty for an index out of range.
    virtual std::shared_ptr<ITrack> GetTrack(long index) const = 0;
    virtual long GetTrackCountForType(TrackType type) const = 0;
    /// `index` counts the tracks of that type only.
    virtual std::shared_ptr<ITrack> GetTrackForType(TrackType type, long index) const = 0;
    /// -1 when the track is not one of that type.
    virtual long GetTrackIndexForType(TrackType type, const std::shared_ptr<ITrack>& track) const = 0;
    /// A track for `InsertTrack`.
    virtual std::shared_ptr<ITrack> CreateTrack(TrackType type) const = 0;
    /// Appends the track when `before` is empty or unknown. Changes to the list of tracks cannot be undone.
    virtual bool InsertTrack(std::shared_ptr<ITrack> track, std::shared_ptr<ITrack> before) = 0;
    virtual bool RemoveTrack(std::shared_ptr<ITrack> track) = 0;

    virtual void SetClipsRendered(bool rendered) = 0;
    virtual bool GetClipsRendered() const = 0;
    virtual bool NeedRender() const = 0;
    virtual std::shared_ptr<ITrack> GetTrackForClip(const std::shared_ptr<IClip>& clip) const = 0;
    virtual bool CanSplitClip(Time time) const = 0;

    /// Opens an undo step; undoing it hands `time` and `clip` back. False without a project file, and inside an open
    /// step, which then takes up the changes that follow.
    virtual bool BeginTransaction(const std::string& name, Time time, const std::shared_ptr<IClip>& clip) = 0;
    /// Makes the open step durable and clears the icon; redoing the step hands `time` and `clip` back.
    /// A step that could not be stored ends as an aborted one does, and `GetStorageError` says why.
    virtual bool CommitTransaction(Time time, const std::shared_ptr<IClip>& clip) = 0;
    /// Puts memory and file back as they were when the step began. Handles from before the step stay valid.
    virtual bool AbortTransaction() = 0;
    /// Why the last commit, undo or redo was taken back. Empty when it succeeded or merely had nothing to do.
    virtual std::string GetStorageError() const = 0;
    /// Whether that was because another program held the project's file.
    virtual bool WasFileInUse() const = 0;
    /// Whether that was an undo or redo that found the file without the rows of its step: the step cannot be replayed.
    virtual bool WasStepNotInFile() const = 0;
    /// How many clips are not shown because their assets were not in the library when the project was opened. They
    /// keep their rows and their places, and are shown again by an opening that finds their assets.
    virtual long GetAbsentClipCount() const = 0;
    /// How many clips are not shown because their assets are not in the library, although their files are back: the
    /// library has not been updated since. An opening after the update shows them again.
    virtual long GetUnlistedClipCount() const = 0;
    /// How many clips are not shown although their assets are back, because what the user made meanwhile lies where
    /// they were. They keep their rows and their places, and come back with an opening that finds room for them.
    virtual long GetCrowdedOutClipCount() const = 0;
    /// Whether `other`, this project as read from its file at another moment, shows the same clips in the same places,
    /// and finds and misses the same media.
    virtual bool ShowsTheSameAs(const ITimeline& other) const = 0;
    /// Reads the project again from its file, in place, after what it shows changed; its undo and redo steps stay.
    /// `clip`, one of its clips, becomes that clip as read anew, empty when the reading does not show it. False inside
    /// an open step, or when the file cannot be read.
    virtual bool ReadAgain(std::shared_ptr<IClip>& clip) = 0;

    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    /// False inside an open step. `clip` is left alone when the step recorded none.
    virtual bool UndoTransaction(Time& time, std::shared_ptr<IClip>& clip) = 0;
    virtual bool RedoTransaction(Time& time, std::shared_ptr<IClip>& clip) = 0;

    virtual long GetIconDataSize() const = 0;
    virtual std::vector<uint8_t> GetIconData() const = 0;
    virtual std::string GetProjectDate() const = 0;
    /// Stores the icon at once; no bytes remove it. True when the file was written.
    virtual bool SetIcon(std::vector<uint8_t> bytes) = 0;
    virtual void SetProjectDate(std::string date) = 0;
    virtual void SetTimelineDuration(Time duration) = 0;

    /// The start of the clip at `start`, or else of the one at `end`, when it lies within the range. Negative when
    /// there is no such cut; 0 for a range that reaches the project's beginning.
    virtual Time GetTimeOfCutWithinRange(Time start, Time end, bool primaryOnly) const = 0;
};

} // namespace TimelineModel
