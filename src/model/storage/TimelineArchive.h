#pragma once

#include "model/storage/HiddenClips.h"
#include "model/storage/ProjectFile.h"
#include "model/storage/UndoJournal.h"

#include <functional>
#include <map>

namespace TimelineModel {

class Checkpoint;
class Clip;
class Media;
class Timeline;
class Track;

/// Keeps a project's objects and its file in step: reads the one from the other, writes every edit through at once,
/// and records it for undo. An undo step is one SQLite transaction, so a crash at any moment leaves exactly the
/// committed steps. A step that cannot be stored is taken back in memory too.
///
/// Owned by its timeline. Callers hold the project's lock.
class TimelineArchive {
public:
    TimelineArchive(Timeline& timeline, std::string name, std::string path);
    ~TimelineArchive();

    // The file (TimelineArchive.cpp).

    /// Fills the timeline, which has no tracks yet. False when the file is no project, damaged or cannot be made.
    bool OpenDatabase(bool headerOnly);
    /// Fills the timeline as an opening does, through a connection that cannot write: the file stays exactly as it
    /// is, and nothing done to the timeline afterwards reaches it. False when the file is no project of this version.
    bool ReadDatabase();
    void CloseDatabase();
    /// Opens the file where it now lies, and points its renders at the folder of the new name.
    bool Rename(std::string name, std::string path);
    /// Lets go of the timeline's tracks and fills it again from the file, after the library changed what the project
    /// shows: clips of it left or came back. The undo and redo steps stay. False when the file cannot be read.
    bool ReadAgain();
    /// How many clips the reading left out because their assets are not in the library.
    long GetAbsentClipCount() const { return _hidden.GetCount(HiddenReason::Absent); }
    /// How many clips the reading left out because their assets are not in the library, although their files are.
    long GetUnlistedClipCount() const { return _hidden.GetCount(HiddenReason::Unlisted); }
    /// How many clips the reading left out although their assets are back, for want of room.
    long GetCrowdedOutClipCount() const { return _hidden.GetCount(HiddenReason::NoRoom); }
    /// Outside a step, stores all that `change` writes or none of it. Memory is left as `change` made it.
    bool WriteTogether(const std::function<void()>& change);

    // The rows (TimelineArchiveRows.cpp). Each writer answers whether it wrote, and gives or takes the objects' ids.

    /// While set, no writer does anything.
    void SetIgnoreUpdates(bool ignore) { _ignoreUpdates = ignore; }
    bool UpdateProjectData();
    void UpdateTimelineDuration();
    bool UpdateTrack(Track& track);
    bool RemoveTrack(Track& track);
    bool AddClip(Clip& clip, const Track& track);
    bool UpdateClip(Clip& clip, bool withMedia);
    bool RemoveClip(Clip& clip);
    bool AddMedia(const Clip& clip, long index, Media& media);
    bool UpdateMedia(Media& media);
    bool RemoveMediaForClip(const Clip& clip);
    bool RemoveMedia(Media& media);
    /// Gives a clip that is not shown a new start in its row, in ticks.
    bool MoveHiddenClip(int clipID, int64_t start);

    // The steps (TimelineArchiveSteps.cpp).

    bool IsStepOpen() const { return _journal.IsStepOpen(); }
    bool BeginTransaction(const std::string& name, Time time, int clipID);
    bool CommitTransaction(Time time, int clipID);
    bool AbortTransaction();
    bool CanUndo() const { return _journal.NextUndo(); }
    bool CanRedo() const { return _journal.NextRedo(); }
    bool UndoTransaction(Time& time, int& clipID);
    bool RedoTransaction(Time& time, int& clipID);
    /// Keeps a render that finished while the step is open for when it ends (`Timeline::StoreRender`).
    void HoldRender(const std::shared_ptr<Media>& media, std::string url, std::function<bool()> isCurrent);
    const std::string& GetStorageError() const { return _storageError; }
    /// Whether the storage error came from another program that held the file.
    bool IsStorageErrorFileInUse() const { return !_storageError.empty() && _isFileInUse; }
    /// Whether the storage error came from a replay that did not find the rows of its step in the file.
    bool IsStorageErrorStepNotInFile() const { return !_storageError.empty() && _isStepNotInFile; }

private:
    bool ReadProject(bool headerOnly);
    /// Lets go of the timeline's tracks and reads them anew.
    bool ReadFileAgain();
    void ApplyHeader(HeaderRow header);
    bool ReadFromDatabase();
    /// A clip of one track as read: its row, and the clip made of it, null where the asset is absent.
    struct ReadClip {
        const ClipRow* row;
        std::shared_ptr<Clip> clip;
    };
    /// Clips of a packed track that were hidden when it was last stored, and come back now, after `after`.
    struct Return {
        Track* track;
        std::shared_ptr<Clip> after;
        /// Runs of clips that go back one after the other; between them lie clips that stay hidden.
        std::vector<std::vector<std::shared_ptr<Clip>>> runs;
    };

    void ReadTrack(Track& track, const std::vector<ReadClip>& clips, const ProjectContents& contents);
    /// Hides the clips of `group`, indexes into `clips`, that cannot be shown, and answers which can.
    std::vector<bool> HideWhatCannotShow(const std::vector<ReadClip>& clips, const std::vector<size_t>& group);
    /// `run` holds the clips hidden after `after` when the track was last stored.
    void QueueReturn(Track& track, const std::vector<ReadClip>& clips, const std::vector<size_t>& run,
                     std::shared_ptr<Clip> after, const ProjectContents& contents);
    void ReadPlacedTrack(Track& track, const std::vector<ReadClip>& clips, const ProjectContents& contents);
    void ShowClip(Track& track, const std::shared_ptr<Clip>& clip, const ProjectContents& contents);
    void LayOut();
    void PutBackReturns();
    void StoreDeferredLayout();
    void StoreMissingMarks();
    /// Within a step that is being committed or replayed, the places among `orders`.
    void StoreHiddenPlaces(const ClipOrders& orders);

    bool CanWrite() const;
    /// Passes on the result of a statement. A failure is logged, and dooms the transaction that it is part of.
    bool Checked(bool succeeded);
    void NoteFailure();

    void BeginWrites(const char* operation);
    /// Commits, or rolls back if anything failed and answers why.
    std::optional<std::string> FinishWrites(const char* operation);
    void RollBackWrites();
    void RestoreMemory(const Checkpoint& checkpoint);
    /// `orders` are those of the side of the step that the replay goes back to.
    bool Replay(const char* operation, const std::function<void()>& replay, const ClipOrders& orders);
    /// Whether the clips shown are laid out as when the step was made, on the side of it that the replay leaves.
    bool ShowsLayoutOf(const Transaction& step, bool undoing) const;
    /// Brings the file's rows back to their state on one side of the step, and reads the project from them.
    bool ReplayFromFile(const char* operation, const Transaction& step, bool undoing);
    /// Within a replay on the file, brings every row that the step wrote to its other side.
    void WriteRowsOfStep(const Transaction& step, bool undoing);
    /// Writes one row of a step as it is on one side of it. False, and the replay fails, unless exactly that row
    /// changes: a row that is missing, or in the way, means that the file is not on the other side of the step.
    bool WriteSide(const Action& action, bool undoing);
    /// Once the step has ended, however it ended, stores the renders held meanwhile that still show their clips, and
    /// deletes the others.
    void TakeUpHeldRenders();
    /// The movies that the rows of the step name on either side of it.
    std::set<std::string> MoviesOfStep(const Transaction& step) const;

    Timeline& _timeline;
    std::string _name;
    std::string _path;
    ProjectFile _file;
    UndoJournal _journal;
    /// The objects as they were when the open step began.
    std::unique_ptr<Checkpoint> _checkpoint;
    HiddenClips _hidden;
    std::vector<Return> _returns;
    /// Set when a clip of a track of placed clips came back.
    bool _hasPlacedReturns = false;
    /// Hidden clips of tracks of placed clips, and their starts, that the file does not mark as hidden though a clip
    /// shown now lies in their span: those that are away, and those that give way to it.
    std::vector<std::pair<int, int64_t>> _missingMarks;
    /// Set while the layout that closed the gaps of hidden clips, or let them back in, is in memory only.
    bool _isLayoutDeferred = false;
    /// The tracks, by id, that the timeline had before it was read anew.
    std::map<int, std::shared_ptr<Track>> _formerTracks;
    /// Counts the readings of the file that laid out the objects: the opening, an update's reading, a replay on the
    /// file and a rename. A step is replayed onto the objects only while they were laid out by the reading of its own.
    int _reading = 0;

    bool _opened = false;
    /// Set for a reading that must leave the file as it is.
    bool _readOnly = false;
    bool _inTransaction = false;
    struct Failure {
        std::string reason;
        bool isFileInUse = false;
        bool isStepNotInFile = false;
    };
    /// Why the open transaction cannot be committed. SQLite may have rolled it back already, and would then store
    /// each further statement by itself, so none is run.
    std::optional<Failure> _failure;
    std::string _storageError;
    struct HeldRender {
        std::weak_ptr<Media> media;
        std::string url;
        std::function<bool()> isCurrent;
    };
    /// Renders that finished while the open step was being made.
    std::vector<HeldRender> _heldRenders;
    /// Set when the storage error came from another program that held the file.
    bool _isFileInUse = false;
    /// Set when it came from a replay that did not find the rows of its step.
    bool _isStepNotInFile = false;
    bool _replaying = false;
    bool _ignoreUpdates = false;
};

} // namespace TimelineModel
