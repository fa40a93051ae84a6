#include "app/storyline/DropArea.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/Tween.h"

using State = UI::Gesture::State;

DropArea::DropArea(std::function<void()> scrollLeft, std::function<void()> scrollRight)
    : _scrollLeft(std::move(scrollLeft))
    , _scrollRight(std::move(scrollRight))
{
}

void DropArea::setFrame(const QRectF& dragTestFrame, double scrollZoneWidth)
{
    _dragTestFrame = dragTestFrame;
    _scrollZoneWidth = scrollZoneWidth;
}

DropArea::Event DropArea::track(const UI::Gesture& gesture, QPointF finger)
{
    // The lower edge belongs to the pane below, or both would take a drop on it.
    const bool isInside = _dragTestFrame.contains(finger) && finger.y() < _dragTestFrame.bottom();
    const bool wasInside = std::exchange(_dragInRect, isInside && !gesture.isOver());
    if (_dragInRect) {
        scrollNear(finger);
        return Event::Hover;
    }

    _scrollTimer.Stop();
    if (gesture.state() == State::Cancelled)
        return Event::Leave;
    if (isInside)
        return Event::Drop;
    return wasInside ? Event::Leave : Event::Outside;
}

void DropArea::scrollNear(QPointF finger)
{
    _scrollsLeft = finger.x() < _dragTestFrame.left() + _scrollZoneWidth;
    if (!_scrollsLeft && finger.x() < _dragTestFrame.right() - _scrollZoneWidth)
        _scrollTimer.Stop();
    else if (!isScrolling())
        _scrollTimer.StartRepeating(UI::kFrameInterval, [this] { _scrollsLeft ? _scrollLeft() : _scrollRight(); });
}
