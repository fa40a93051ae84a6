#pragma once

#include "platform/ui/Gesture.h"

#include <deque>
#include <functional>

namespace UI {

/// One finger, or the pressed mouse, on the move.
class PanGesture : public Gesture {
    Q_OBJECT

public:
    /// Since the touch came down, in points of the canvas.
    QPointF translation() const { return locationIn(nullptr) - _start; }

    /// In points a second.
    QPointF velocity() const;

    /// Asked with the first movement; false makes the gesture fail.
    void setDirectionFilter(std::function<bool(QPointF travel)> accepts) { _acceptsDirection = std::move(accepts); }

protected:
    void touchDown(Touches touches) override;
    void touchMoved(Touches touches) override;
    void touchUp(Touches touches, const Touch& lifted) override;

private:
    struct Sample {
        double time;
        QPointF position;
    };

    void record(QPointF position);

    QPointF _start;
    std::deque<Sample> _recent;
    std::function<bool(QPointF)> _acceptsDirection;
};

} // namespace UI
