#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/TapGesture.h"

using namespace TimelineModel;

namespace {

/// The selected index of a clip that is being picked up, and is about to have none.
constexpr long kIndexInHand = -2;

} // namespace

void ClipView::select(bool shouldMoveStory)
{
    globals().setSelectedClipAndPost(_clip, _clipIndex, this, this, shouldMoveStory);
    globals().editor()->searchlightUpdateAndDisplay(true);
}

/// A song's index counts the clips of another track, and it has no segment.
void ClipView::showInStoryboard() const
{
    if (!isAudio(_clip))
        globals().editor()->makeStoryboardClipVisible(_clipIndex);
}

void ClipView::handleSingleTap()
{
    IEditor& editor = *globals().editor();
    editor.dismissTextEditing(true);
    if (!_clip)
        return;
    if (isAudio(_clip))
        editor.hidePrecisionTrimmer();

    const bool isTrimming = globals().isPrecisionEditor();
    if (!isTrimming) {
        editor.pausePlayback();
        editor.switchToTimelinePlayer();
        select(true);
    }
    if (isBar() || isTrimming)
        showInStoryboard();

    const int64_t now = globals().getCurrentTime().value;
    if (!isBar() || now < startOf(_clip))
        globals().setCurrentTime(_clip->GetStartTime(), this);
    else if (now >= endOf(_clip))
        globals().setCurrentTime(Ticks(endOf(_clip) - kFrameTicks), this);

    if (isTrimming) {
        globals().preparePrecisionEditor();
        editor.completePrecisionTrimmerScrub();
    }
}

void ClipView::handleDoubleTap(UI::TapGesture& tap)
{
    IEditor& editor = *globals().editor();
    if (globals().isPrecisionEditor())
        return editor.hidePrecisionTrimmer();
    editor.dismissTextEditing(true);
    if (!_clip)
        return;

    editor.switchToTimelinePlayer();
    editor.pausePlayback();
    if (_clip != globals().getSelectedClip())
        select(false);

    QPointF anchor = tap.locationIn(editor.view().get());
    if (isBar()) {
        showInStoryboard();
        // The bar is about to start at the playhead.
        anchor.setX(editor.view()->width() / 2 + 10);
    }
    globals().setCurrentTime(_clip->GetStartTime(), this);
    editor.showAttributesForSelectedClip(anchor);
}

void ClipView::handleLongPress(UI::LongPressGesture& press)
{
    IEditor& editor = *globals().editor();
    editor.dismissTextEditing(true);
    if (!_clip)
        return;

    if (press.state() == UI::Gesture::State::Began && !globals().isDragging()) {
        globals().setDragSource(_dragSource);
        globals().setSelectedClip(_clip, kIndexInHand, this);
        setNeedsDisplay();
        _isDragging = true;
    }
    if (_isDragging)
        globals().dragClip(_clip, press, shared_from_this());
    if (press.isOver())
        _isDragging = false;
    editor.hidePrecisionTrimmer();
}
