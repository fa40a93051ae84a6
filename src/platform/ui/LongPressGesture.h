#pragma once

#include "base/Timer.h"
#include "platform/ui/Gesture.h"

namespace UI {

/// A finger that rests for a while, and wherever it goes from then on.
class LongPressGesture : public Gesture {
    Q_OBJECT

public:
    /// What the press is for decides its form on the mouse.
    enum Purpose {
        Opens, ///< A right click.
        Drags, ///< Pressing and moving, with no wait. A slow click stays a click.
    };

    explicit LongPressGesture(Purpose purpose, double seconds = 0.5);

    Purpose purpose() const { return _purpose; }

protected:
    void touchDown(Touches touches) override;
    void touchMoved(Touches touches) override;
    void touchUp(Touches touches, const Touch& lifted) override;
    void reset() override;

private:
    Purpose _purpose;
    double _seconds;
    Base::Timer _hold;
};

} // namespace UI
