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

/// What a step wrote beyond its actions, and the layout it was made in. These rows follow from the layout, so the
/// replay onto the objects, which keeps the layout in memory, leaves them alone; a replay on the file writes them with
/// the actions, and so brings every row that the step changed to its state on the other side of it.
struct StepRows {
    /// Before the actions: the layout that the project showed but had not stored, stored as the step began.
    std::vector<Action> layout;
    /// After the actions: the places of the hidden clips among those shown, stored as the step ended.
    std::vector<Action> places;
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

    /// Which of a step's lists its writes go to.
    enum class Part { Layout, Actions, Places };

    bool IsStepOpen() const { return _transaction.has_value(); }
    /// `reading` and `beganUnstored` are those of `StepRows`. The writes go to the actions.
    void OpenStep(std::string name, Time time, int clipID, int reading, bool beganUnstored);
    void RecordInto(Part part) { _part = part; }
    /// A step that changed something becomes the newest undo step, and ends all redoing.
    void KeepStep(Time time, int clipID, ClipOrders ordersBefore, ClipOrders ordersAfter);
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
    Part _part = Part::Actions;
    /// Oldest first.
    std::deque<Transaction> _undoList;
    std::deque<Transaction> _redoList;
};

} // namespace TimelineModel
