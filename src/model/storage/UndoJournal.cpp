#include "model/storage/UndoJournal.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "model/storage/ProjectFolders.h"

namespace TimelineModel {

namespace {

void MoveNewest(std::deque<Transaction>& from, std::deque<Transaction>& to)
{
    KIV_ASSERT(!from.empty());
    to.push_back(std::move(from.back()));
    from.pop_back();
}

void ReplaceInRenderURLs(Transaction& step, const std::string& from, const std::string& to)
{
    for (std::vector<Action>* part : {&step.rows.layout, &step.actions, &step.rows.places}) {
        for (Action& action : *part) {
            for (Action::Snapshot* snapshot : {&action.before, &action.after}) {
                if (auto* row = std::get_if<MediaRow>(snapshot))
                    row->renderedUrl = Base::ReplaceAll(row->renderedUrl, from, to);
            }
        }
    }
}

} // namespace

void UndoJournal::OpenStep(std::string name, Time time, int clipID, int reading, bool beganUnstored)
{
    KIV_ASSERT(!_transaction);
    Transaction& step = _transaction.emplace();
    step.name = std::move(name);
    step.beginTime = time;
    step.beginClipID = clipID;
    step.rows.reading = reading;
    step.rows.beganUnstored = beganUnstored;
    _part = Part::Actions;
}

void UndoJournal::Record(Action&& action)
{
    if (!_transaction)
        return;
    // The layout is stored whole, and most of its rows are stored as they were.
    if (_part != Part::Actions && action.before == action.after)
        return;
    switch (_part) {
    case Part::Layout:
        _transaction->rows.layout.push_back(std::move(action));
        break;
    case Part::Actions:
        _transaction->actions.push_back(std::move(action));
        break;
    case Part::Places:
        _transaction->rows.places.push_back(std::move(action));
        break;
    }
}

void UndoJournal::KeepStep(Time time, int clipID, ClipOrders ordersBefore, ClipOrders ordersAfter)
{
    KIV_ASSERT(_transaction);
    if (!_transaction->actions.empty()) {
        _transaction->endTime = time;
        _transaction->endClipID = clipID;
        _transaction->ordersBefore = std::move(ordersBefore);
        _transaction->ordersAfter = std::move(ordersAfter);
        if (_undoList.size() >= kMaxSteps)
            _undoList.pop_front();
        _undoList.push_back(std::move(*_transaction));
        _redoList.clear();
    }
    _transaction.reset();
}

void UndoJournal::DidUndo()
{
    MoveNewest(_undoList, _redoList);
}

void UndoJournal::DidRedo()
{
    MoveNewest(_redoList, _undoList);
}

void UndoJournal::RenameRenderFolder(const std::string& oldName, const std::string& newName)
{
    for (std::deque<Transaction>* list : {&_undoList, &_redoList}) {
        for (Transaction& step : *list)
            ReplaceInRenderURLs(step, RenderFolderInURL(oldName), RenderFolderInURL(newName));
    }
}

} // namespace TimelineModel
