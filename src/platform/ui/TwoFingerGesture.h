#pragma once

#include "platform/ui/Gesture.h"

#include <QLineF>

namespace UI {

/// What pinch and rotation share: they measure the line between two fingers, or count steps of the mouse wheel.
class TwoFingerGesture : public Gesture {
    Q_OBJECT

protected:
    /// Back to the value at which nothing has changed yet.
    virtual void resetValue() = 0;
    virtual void applyMove(const QLineF& from, const QLineF& to) = 0;
    virtual void applyWheel(double steps) = 0;

    /// Whether the fingers have done enough for the gesture to begin.
    virtual bool isDeliberate(const QLineF& start, const QLineF& now) const = 0;

    void touchDown(Touches touches) override;
    void touchMoved(Touches touches) override;
    void touchUp(Touches touches, const Touch& lifted) override;

private:
    friend class MouseGestures;

    QLineF _line;
};

} // namespace UI
