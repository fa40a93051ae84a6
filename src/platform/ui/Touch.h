#pragma once

#include <QPointF>

namespace UI {

class View;

/// One finger on the screen, or the mouse while its left button is down. Positions are in points of the canvas.
struct Touch {
    int id = 0;
    bool isMouse = false;
    QPointF position;
    QPointF previousPosition;
    QPointF startPosition;

    /// With no view, the answer is in the canvas.
    QPointF locationIn(const View* view) const;
    QPointF previousLocationIn(const View* view) const;

    QPointF travel() const { return position - startPosition; }

    /// True when it is too far from where it came down to count as resting.
    bool hasMoved() const;
};

} // namespace UI
