#include "app/globals/ClipDrag.h"

#include "app/globals/ChangeHub.h"
#include "app/globals/EditTransactions.h"
#include "app/globals/IEditor.h"
#include "base/Assert.h"
#include "model/timeline/IClip.h"
#include "platform/ui/Gesture.h"

ClipDrag::ClipDrag(ChangeHub& hub, EditTransactions& transactions, TileMaker makeTile)
    : _hub(hub)
    , _transactions(transactions)
    , _makeTile(std::move(makeTile))
{
}

void ClipDrag::dragClip(ClipHandle clip, UI::Gesture& gesture, std::shared_ptr<UI::View> dragView)
{
    IEditor* editor = _hub.editor();
    if (!editor)
        return;

    if (gesture.state() == UI::Gesture::State::Began)
        beginDrag(clip);
    if (!gesture.isOver())
        moveDragView(clip, gesture.locationIn(editor->view().get()), std::move(dragView));
    editor->dragClip(clip, gesture);
    if (gesture.isOver())
        endDrag(gesture.state() == UI::Gesture::State::Cancelled);
}

void ClipDrag::beginDrag(const ClipHandle& clip)
{
    _origin = {_hub.getCurrentTime(), _hub.getSelectedClip(), _hub.getSelectedClipIndex()};
    _transactions.beginTransaction();
    _dragClip = clip;

    IEditor& editor = *_hub.editor();
    editor.pausePlayback();
    editor.switchToTimelinePlayer();
    editor.searchlightUpdateAndDisplay(false);

    _isDragging = true;
    _isAudioDragging = clip->GetAssetType() == LibraryModel::atAudio;
}

void ClipDrag::moveDragView(const ClipHandle& clip, QPointF point, std::shared_ptr<UI::View> givenView)
{
    if (!_dragView) {
        _dragView = givenView ? std::move(givenView) : _makeTile(clip, point);
        _hub.editor()->view()->addSubview(_dragView);
    }
    if (_dragView)
        _dragView->setCenter(point);
}

void ClipDrag::endDrag(bool cancelled)
{
    if (const auto view = std::exchange(_dragView, nullptr))
        view->removeFromSuperview();
    _isDragging = false;
    _isAudioDragging = false;
    _dragClip = nullptr;

    const Origin origin = std::exchange(_origin, {});
    // Nothing after a give-back is the drag's. A commit, even of nothing, would clear the icon in the project's file.
    if (std::exchange(_hasGivenBack, false)) {
        _transactions.abortTransaction();
        return;
    }
    if (!cancelled) {
        _transactions.commitTransaction();
        return;
    }
    _transactions.abortTransaction();
    restoreOrigin(origin);
}

void ClipDrag::giveBackDragChanges()
{
    KIV_ASSERT(_dragClip);
    _transactions.abortTransaction();
    restoreOrigin(_origin);
    _transactions.beginTransaction();
    _hasGivenBack = true;
}

void ClipDrag::restoreOrigin(const Origin& origin)
{
    _hub.setSelectedClip(origin.selectedClip, origin.selectedIndex, nullptr);
    _hub.postUpdateTimeline(&_hub, tuFullRefresh);
    _hub.setCurrentTime(origin.time, &_hub);
}
