// Undo steps, and the SQLite transactions that carry them.

#include "base/Assert.h"
#include "base/Log.h"
#include "base/Text.h"
#include "model/storage/Checkpoint.h"
#include "model/storage/ProjectFolders.h"
#include "model/storage/StepReplay.h"
#include "model/storage/TimelineArchive.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <utility>

namespace TimelineModel {

namespace {

/// Ends the edit that `BeginWrites` began once the operation returns, with memory taken back where it failed.
struct EditEnd {
    ProjectFile& file;
    ~EditEnd() { file.EndEdit(); }
};

} // namespace

void TimelineArchive::BeginWrites(const char* operation)
{
    KIV_ASSERT(!_inTransaction);
    _inTransaction = true;
    _file.BeginEdit();
    if (!_file.Begin()) {
        NoteFailure();
        PI_LOG(AREA_ARCHIVE, LOG_WARN, "Error in BEGIN for %s %s", operation, _failure->reason.c_str());
    }
}

std::optional<std::string> TimelineArchive::FinishWrites(const char* operation)
{
    if (!_failure && _file.Commit()) {
        _inTransaction = false;
        return std::nullopt;
    }

    if (!_failure)
        NoteFailure();
    const Failure failure = *_failure;
    PI_LOG(AREA_TIMELINE, LOG_ERROR, "Error in %s, %s", operation, failure.reason.c_str());
    RollBackWrites();
    _isFileInUse = failure.isFileInUse;
    return failure.reason;
}

void TimelineArchive::RollBackWrites()
{
    _file.Rollback();
    _inTransaction = false;
    _failure.reset();
}

bool TimelineArchive::WriteTogether(const std::function<void()>& change)
{
    const EditEnd end{_file};
    BeginWrites("OpenDatabase");
    change();
    return !FinishWrites("COMMIT");
}

void TimelineArchive::RestoreMemory(const Checkpoint& checkpoint)
{
    checkpoint.Restore();

    // The rollback also took back the render ids that were handed out meanwhile, but their movies may be in the making.
    const std::optional<HeaderRow> header = _file.ReadHeader();
    if (header && header->renderID < _timeline.GetRenderIDForArchive())
        UpdateProjectData();
}

bool TimelineArchive::BeginTransaction(const std::string& name, Time time, int clipID)
{
    if (IsStepOpen())
        return false;

    _checkpoint = std::make_unique<Checkpoint>(_timeline);
    BeginWrites("BeginTransaction");
    _stepBeganUnstored = _isLayoutDeferred;
    // These are the steps that write rows beyond their actions.
    _isRecordingRows = _isLayoutDeferred || !_hidden.IsEmpty();
    if (_isRecordingRows)
        _file.StartRecording();
    StoreDeferredLayout();
    _journal.OpenStep(name, time, clipID);
    return true;
}

bool TimelineArchive::CommitTransaction(Time time, int clipID)
{
    const EditEnd end{_file};
    _storageError.clear();
    if (!IsStepOpen())
        return false;

    const auto checkpoint = std::move(_checkpoint);
    StoreHiddenPlaces(_hidden.GetOrders());
    StepRows rows{.projectName = _name, .reading = _reading, .beganUnstored = _stepBeganUnstored};
    if (_isRecordingRows) {
        _isRecordingRows = false;
        std::optional<std::vector<uint8_t>> changes = _file.StopRecording();
        rows.record = changes ? StepRows::Changes : StepRows::Missing;
        rows.changes = std::move(changes).value_or(std::vector<uint8_t>());
    }
    if (const std::optional<std::string> error = FinishWrites("COMMIT")) {
        _storageError = *error;
        _journal.DiscardStep();
        RestoreMemory(*checkpoint);
        return false;
    }
    _isLayoutDeferred = false;
    _journal.KeepStep(time, clipID, _hidden.GetOrders(), _hidden.GetStoredOrders(), std::move(rows));
    _hidden.Keep();
    return true;
}

bool TimelineArchive::AbortTransaction()
{
    const EditEnd end{_file};
    if (!IsStepOpen())
        return false;

    const auto checkpoint = std::move(_checkpoint);
    if (_isRecordingRows) {
        _isRecordingRows = false;
        _file.StopRecording();
    }
    RollBackWrites();
    _journal.DiscardStep();
    RestoreMemory(*checkpoint);
    return true;
}

bool TimelineArchive::UndoTransaction(Time& time, int& clipID)
{
    const EditEnd end{_file};
    _storageError.clear();
    const Transaction* step = _journal.NextUndo();
    if (!step)
        return false;
    bool replayed = false;
    if (ShowsLayoutOf(*step, true))
        replayed = Replay(
            "UndoTransaction", [&] { StepReplay(_timeline, *this).Undo(*step); }, step->ordersBefore);
    else
        replayed = ReplayFromFile("UndoTransaction", *step, true);
    if (!replayed)
        return false;

    time = step->beginTime;
    clipID = step->beginClipID;
    _journal.DidUndo();
    return true;
}

bool TimelineArchive::RedoTransaction(Time& time, int& clipID)
{
    const EditEnd end{_file};
    _storageError.clear();
    const Transaction* step = _journal.NextRedo();
    if (!step)
        return false;
    bool replayed = false;
    if (ShowsLayoutOf(*step, false))
        replayed = Replay(
            "RedoTransaction", [&] { StepReplay(_timeline, *this).Redo(*step); }, step->ordersAfter);
    else
        replayed = ReplayFromFile("RedoTransaction", *step, false);
    if (!replayed)
        return false;

    time = step->endTime;
    clipID = step->endClipID;
    _journal.DidRedo();
    return true;
}

bool TimelineArchive::Replay(const char* operation, const std::function<void()>& replay, const ClipOrders& orders)
{
    if (IsStepOpen() || !CanWrite())
        return false;

    const Checkpoint checkpoint(_timeline);
    BeginWrites(operation);
    StoreDeferredLayout();
    _replaying = true;
    replay();
    _replaying = false;
    StoreHiddenPlaces(orders);

    const std::optional<std::string> error = FinishWrites("UndoTransaction::COMMIT");
    if (error) {
        _storageError = *error;
        RestoreMemory(checkpoint);
        return false;
    }
    _isLayoutDeferred = false;
    _hidden.Keep();
    return true;
}

// A step is replayed onto the objects shown while they are laid out as when it was made. A library that changed what
// the project shows since then had the file read anew, which laid out the clips around others; a step that began from
// a layout that the project showed but had not stored leaves the file, when it is undone, as that reading left it.
// Either way the file goes back to its rows on the other side of the step, and the project shows what an opening of
// them shows. A step whose rows the file could not record is replayed onto the objects all the same.
bool TimelineArchive::ShowsLayoutOf(const Transaction& step, bool undoing) const
{
    if (step.rows.record == StepRows::Missing)
        return true;
    if (step.rows.reading != _reading)
        return false;
    return !(undoing && step.rows.beganUnstored);
}

bool TimelineArchive::ReplayFromFile(const char* operation, const Transaction& step, bool undoing)
{
    if (IsStepOpen() || !CanWrite())
        return false;

    BeginWrites(operation);
    const std::set<std::string> namedBefore = _file.RenderedMovies();
    if (step.rows.record == StepRows::Actions)
        WriteRowsOfActions(step, undoing);
    else
        WriteRowChanges(step.rows, undoing);
    std::set<std::string> kept = _file.RenderedMovies();
    kept.merge(MoviesOfStep(step));
    if (const std::optional<std::string> error = FinishWrites("UndoTransaction::COMMIT")) {
        _storageError = *error;
        return false;
    }

    // A movie that a row named, and that neither the rows nor the step name now, was rendered after the step: nothing
    // could play it again, nor remove it, as when the step is replayed onto the objects.
    for (const std::string& movie : namedBefore) {
        if (!kept.contains(movie))
            RemoveRenderedMovie(movie);
    }
    // The step is stored, whether the file can be read again or not.
    ReadFileAgain();
    return true;
}

std::set<std::string> TimelineArchive::MoviesOfStep(const Transaction& step) const
{
    std::set<std::string> movies;
    if (step.rows.record == StepRows::Changes) {
        // They were recorded under the name that the project had then.
        const std::string folderThen = RenderFolderInURL(step.rows.projectName);
        for (const std::string& movie : ProjectFile::RenderedMoviesIn(step.rows.changes))
            movies.insert(Base::ReplaceAll(movie, folderThen, RenderFolderInURL(_name)));
        return movies;
    }
    for (const Action& action : step.actions) {
        for (const Action::Snapshot* snapshot : {&action.before, &action.after}) {
            const auto* row = std::get_if<MediaRow>(snapshot);
            if (row && !row->renderedUrl.empty())
                movies.insert(row->renderedUrl);
        }
    }
    return movies;
}

void TimelineArchive::WriteRowChanges(const StepRows& rows, bool undoing)
{
    if (CanWrite())
        Checked(_file.ApplyChanges(rows.changes, undoing));
    // The rows point at the movies in the folder of the name that the project had then.
    if (CanWrite() && rows.projectName != _name)
        Checked(_file.RenameRenderFolder(rows.projectName, _name));
}

void TimelineArchive::WriteRowsOfActions(const Transaction& step, bool undoing)
{
    const auto writeSide = [&](const Action& action) {
        const Action::Snapshot& side = undoing ? action.before : action.after;
        const Action::Snapshot& other = undoing ? action.after : action.before;
        if (const auto* clip = std::get_if<ClipRow>(&side))
            return _file.Insert(*clip) != kNotStored;
        if (const auto* clip = std::get_if<ClipUpdate>(&side))
            return _file.Update(*clip);
        if (const auto* media = std::get_if<MediaRow>(&side))
            return std::holds_alternative<MediaRow>(other) ? _file.Update(*media) : _file.Insert(*media) != kNotStored;
        // The row is not there on this side.
        if (const auto* clip = std::get_if<ClipRow>(&other))
            return _file.DeleteClip(clip->clipID);
        return _file.DeleteMedia(std::get<MediaRow>(other).mediaID);
    };
    const auto writeIfCan = [&](const Action& action) {
        if (CanWrite())
            Checked(writeSide(action));
    };
    if (undoing)
        std::ranges::for_each(step.actions | std::views::reverse, writeIfCan);
    else
        std::ranges::for_each(step.actions, writeIfCan);
}

} // namespace TimelineModel
