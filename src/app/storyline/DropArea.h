#pragma once

#include "base/Timer.h"

#include <QRectF>

namespace UI {
class Gesture;
}

/// Follows a drag into and out of the storyboard or the timeline, and scrolls that while the finger is near an end.
class DropArea {
public:
    enum class Event {
        Outside,
        Leave, ///< Also for a cancelled drag, wherever it is.
        Hover,
        Drop,
    };

    DropArea(std::function<void()> scrollLeft, std::function<void()> scrollRight);

    /// `dragTestFrame` is in the storyline's view. Its first and last `scrollZoneWidth` points scroll.
    void setFrame(const QRectF& dragTestFrame, double scrollZoneWidth);

    /// For every event of a drag; `finger` is in the storyline's view.
    Event track(const UI::Gesture& gesture, QPointF finger);
    bool isScrolling() const { return _scrollTimer.IsRunning(); }

private:
    void scrollNear(QPointF finger);

    const std::function<void()> _scrollLeft;
    const std::function<void()> _scrollRight;
    QRectF _dragTestFrame;
    double _scrollZoneWidth = 0;
    bool _dragInRect = false;
    bool _scrollsLeft = false;
    Base::Timer _scrollTimer;
};
