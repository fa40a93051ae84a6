#pragma once

#include "platform/ui/Gesture.h"

namespace UI {

/// A quick, straight stroke of one finger. The mouse's back button is a swipe to the right.
class SwipeGesture : public Gesture {
    Q_OBJECT

public:
    enum Direction { Right, Left };

    explicit SwipeGesture(Direction direction = Right);

    Direction direction() const { return _direction; }

protected:
    void touchDown(Touches touches) override;
    void touchMoved(Touches touches) override;
    void touchUp(Touches touches, const Touch& lifted) override;

private:
    Direction _direction;
    double _startTime = 0;
};

} // namespace UI
