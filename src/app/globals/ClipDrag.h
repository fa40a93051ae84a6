#pragma once

#include "app/globals/Handles.h"

#include <QPointF>

#include <functional>

class ChangeHub;
class EditTransactions;

namespace UI {
class Gesture;
class View;
} // namespace UI

enum ClipDragSource : int {
    dsOutside = 0, ///< The media browser or the preview.
    dsStoryboard = 1,
    dsTimeline = 2,
};

/// Carries a clip across the editor under a finger. A drag is one transaction, from the first touch to the release.
class ClipDrag {
public:
    /// One call for each event of the gesture. Without a `dragView`, a storyboard tile follows the finger.
    void dragClip(ClipHandle clip, UI::Gesture& gesture, std::shared_ptr<UI::View> dragView = nullptr);
    /// Puts the project back as it was at the first touch, as a cancel does, and goes on in a new step that the end of
    /// the drag drops: for a drop that waits for a choice the user may decline. Only during a drag.
    void giveBackDragChanges();

    ClipHandle getDragClip() const { return _dragClip; }
    std::shared_ptr<UI::View> dragView() const { return _dragView; }
    void setDragView(std::shared_ptr<UI::View> view) { _dragView = std::move(view); }
    ClipDragSource dragSource() const { return _dragSource; }
    void setDragSource(ClipDragSource source) { _dragSource = source; }

    /// The storyline also sets this for its trims.
    bool isDragging() const { return _isDragging; }
    void setIsDragging(bool dragging) { _isDragging = dragging; }
    bool isAudioDragging() const { return _isAudioDragging; }
    void setIsAudioDragging(bool dragging) { _isAudioDragging = dragging; }
    double audioDragOffset() const { return _audioDragOffset; }
    void setAudioDragOffset(double offset) { _audioDragOffset = offset; }

protected:
    using TileMaker = std::function<std::shared_ptr<UI::View>(const ClipHandle&, QPointF origin)>;

    ClipDrag(ChangeHub& hub, EditTransactions& transactions, TileMaker makeTile);

    void forgetDragClip() { _dragClip = nullptr; }

private:
    /// What a cancelled drag goes back to.
    struct Origin {
        TimelineModel::Time time;
        ClipHandle selectedClip;
        long selectedIndex = -1;
    };

    void beginDrag(const ClipHandle& clip);
    void moveDragView(const ClipHandle& clip, QPointF point, std::shared_ptr<UI::View> givenView);
    void endDrag(bool cancelled);
    void restoreOrigin(const Origin& origin);

    ChangeHub& _hub;
    EditTransactions& _transactions;
    TileMaker _makeTile;

    ClipHandle _dragClip;
    std::shared_ptr<UI::View> _dragView;
    ClipDragSource _dragSource = dsOutside;
    bool _isDragging = false;
    bool _isAudioDragging = false;
    bool _hasGivenBack = false;
    double _audioDragOffset = 0;
    Origin _origin;
};
