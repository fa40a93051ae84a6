#pragma once

#include "model/storage/ProjectRows.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace TimelineModel {

enum ActionKind { akAddClip, akUpdateClip, akRemoveClip, akAddMedia, akUpdateMedia, akRemoveMedia };

/// The change of one row.
struct Action {
    /// Empty on the side where the row does not exist.
    using Snapshot = std::variant<std::monostate, ClipRow, ClipUpdate, MediaRow>;

    ActionKind kind;
    Snapshot before;
    Snapshot after;
};

/// What the file holds of a step beyond its actions, and the layout it was made in.
struct StepRows {
    enum Record {
        /// The step's actions hold every row of clips and media that it changed.
        Actions,
        /// The step also stored a layout that the project showed but had not stored, or the places of hidden clips:
        /// `changes`, SQLite's record of its rows, holds them all.
        Changes,
        /// Such a step whose rows the file could not record.
        Missing,
    };

    Record record = Actions;
    std::vector<uint8_t> changes;
    /// The project's name when the rows were recorded; it names the folder of the movies they point at.
    std::string projectName;
    /// Which reading of the file the project showed while the step was made.
    int reading = 0;
    /// Set when the step began from a layout that the project showed but had not stored.
    bool beganUnstored = false;
};

/// One undo step, with the time and selection to go back to on either side of it.
struct Transaction {
    std::string name;
    Time beginTime;
    int beginClipID = kNotStored;
    std::vector<Action> actions;
    Time endTime;
    int endClipID = kNotStored;
    /// Where the hidden clips were on either side of the step, so that undo and redo put them back there.
    ClipOrders ordersBefore;
    ClipOrders ordersAfter;
    StepRows rows;
};

/// The undo and redo steps of an open project, in memory only. Changes are recorded while a step is open.
class UndoJournal {
public:
    static constexpr size_t kMaxSteps = 50;

    bool IsStepOpen() const { return _transaction.has_value(); }
    void OpenStep(std::string name, Time time, int clipID);
    /// A step that changed something becomes the newest undo step, and ends all redoing.
    void KeepStep(Time time, int clipID, ClipOrders ordersBefore, ClipOrders ordersAfter, StepRows rows);
    void DiscardStep() { _transaction.reset(); }

    void RecordAddClip(ClipRow row) { Record({akAddClip, {}, std::move(row)}); }
    void RecordUpdateClip(ClipUpdate before, ClipUpdate after)
    {
        Record({akUpdateClip, std::move(before), std::move(after)});
    }
    void RecordRemoveClip(ClipRow row) { Record({akRemoveClip, std::move(row), {}}); }
    void RecordAddMedia(MediaRow row) { Record({akAddMedia, {}, std::move(row)}); }
    void RecordUpdateMedia(MediaRow before, MediaRow after)
    {
        Record({akUpdateMedia, std::move(before), std::move(after)});
    }
    void RecordRemoveMedia(MediaRow row) { Record({akRemoveMedia, std::move(row), {}}); }

    /// Null when there is none.
    const Transaction* NextUndo() const { return _undoList.empty() ? nullptr : &_undoList.back(); }
    const Transaction* NextRedo() const { return _redoList.empty() ? nullptr : &_redoList.back(); }
    /// These move the step that was replayed to the other list.
    void DidUndo();
    void DidRedo();

    /// Keeps the snapshots pointing at the project's own movies when it is renamed.
    void RenameRenderFolder(const std::string& oldName, const std::string& newName);

private:
    void Record(Action&& action);

    std::optional<Transaction> _transaction;
    /// Oldest first.
    std::deque<Transaction> _undoList;
    std::deque<Transaction> _redoList;
};

} // namespace TimelineModel
