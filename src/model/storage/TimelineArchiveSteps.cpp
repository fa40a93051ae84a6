// Undo steps, and the SQLite transactions that carry them.

#include "base/Assert.h"
#include "base/Log.h"
#include "model/storage/Checkpoint.h"
#include "model/storage/ProjectFolders.h"
#include "model/storage/StepReplay.h"
#include "model/storage/TimelineArchive.h"
#include "model/timeline/Media.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <utility>

namespace TimelineModel {

namespace {

/// Why a step cannot be taken back on the file.
constexpr const char* kRowNotInFile = "a row that the step changed is no longer in the project's file";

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
    _isStepNotInFile = failure.isStepNotInFile;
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
    _journal.OpenStep(name, time, clipID, _reading, _isLayoutDeferred);
    _journal.RecordInto(UndoJournal::Part::Layout);
    StoreDeferredLayout();
    _journal.RecordInto(UndoJournal::Part::Actions);
    return true;
}

bool TimelineArchive::CommitTransaction(Time time, int clipID)
{
    const EditEnd end{_file};
    _storageError.clear();
    if (!IsStepOpen())
        return false;

    const auto checkpoint = std::move(_checkpoint);
    _journal.RecordInto(UndoJournal::Part::Places);
    StoreHiddenPlaces(_hidden.GetOrders());
    if (const std::optional<std::string> error = FinishWrites("COMMIT")) {
        _storageError = *error;
        _journal.DiscardStep();
        RestoreMemory(*checkpoint);
        TakeUpHeldRenders();
        return false;
    }
    _isLayoutDeferred = false;
    _journal.KeepStep(time, clipID, _hidden.GetOrders(), _hidden.GetStoredOrders());
    _hidden.Keep();
    TakeUpHeldRenders();
    return true;
}

bool TimelineArchive::AbortTransaction()
{
    const EditEnd end{_file};
    if (!IsStepOpen())
        return false;

    const auto checkpoint = std::move(_checkpoint);
    RollBackWrites();
    _journal.DiscardStep();
    RestoreMemory(*checkpoint);
    TakeUpHeldRenders();
    return true;
}

void TimelineArchive::HoldRender(const std::shared_ptr<Media>& media, std::string url, std::function<bool()> isCurrent)
{
    KIV_ASSERT(IsStepOpen());
    _heldRenders.push_back({media, std::move(url), std::move(isCurrent)});
}

// Each render is taken up as if it had finished just after the step, outside it: no step records it, and the clip is
// asked again whether the movie still shows it, now that the step has changed it, or has been taken back.
void TimelineArchive::TakeUpHeldRenders()
{
    KIV_ASSERT(!IsStepOpen());
    for (HeldRender& render : std::exchange(_heldRenders, {})) {
        const std::shared_ptr<Media> media = render.media.lock();
        bool isStored = false;
        if (media && media->GetMediaID() != kNotStored && render.isCurrent())
            isStored = media->SetRenderedURL(render.url, true);
        if (!isStored)
            RemoveRenderedMovie(render.url);
    }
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

// A step is replayed onto the objects shown while they are laid out by the reading of the file that the step was made
// on. Any later reading laid the clips out anew, around others where clips left or came back; a step that began from a
// layout that the project showed but had not stored leaves the file, when it is undone, as that reading left it.
// Either way the file goes back to its rows on the other side of the step, and the project shows what an opening of
// them shows. Every row that a step wrote is recorded in it, so the file can always be taken there.
bool TimelineArchive::ShowsLayoutOf(const Transaction& step, bool undoing) const
{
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
    WriteRowsOfStep(step, undoing);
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
    for (const std::vector<Action>* part : {&step.rows.layout, &step.actions, &step.rows.places}) {
        for (const Action& action : *part) {
            for (const Action::Snapshot* snapshot : {&action.before, &action.after}) {
                const auto* row = std::get_if<MediaRow>(snapshot);
                if (row && !row->renderedUrl.empty())
                    movies.insert(row->renderedUrl);
            }
        }
    }
    return movies;
}

// The layout stored as the step began comes before its actions, and the places of hidden clips after them.
void TimelineArchive::WriteRowsOfStep(const Transaction& step, bool undoing)
{
    const auto write = [&](const Action& action) {
        if (CanWrite())
            WriteSide(action, undoing);
    };
    if (undoing) {
        for (const std::vector<Action>* part : {&step.rows.places, &step.actions, &step.rows.layout})
            std::ranges::for_each(*part | std::views::reverse, write);
    } else {
        for (const std::vector<Action>* part : {&step.rows.layout, &step.actions, &step.rows.places})
            std::ranges::for_each(*part, write);
    }
}

bool TimelineArchive::WriteSide(const Action& action, bool undoing)
{
    const Action::Snapshot& side = undoing ? action.before : action.after;
    const Action::Snapshot& other = undoing ? action.after : action.before;
    const auto writeRow = [&] {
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
    if (!Checked(writeRow()))
        return false;
    if (_file.ChangedRows() == 1)
        return true;
    _failure = Failure{.reason = kRowNotInFile, .isStepNotInFile = true};
    PI_LOG(AREA_TIMELINE, LOG_ERROR, "%s\n", kRowNotInFile);
    return false;
}

} // namespace TimelineModel
