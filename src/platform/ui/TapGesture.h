#pragma once

#include "base/Timer.h"
#include "platform/ui/Gesture.h"

namespace UI {

/// One or more taps with one or more fingers. A click is a tap of one finger.
class TapGesture : public Gesture {
    Q_OBJECT

public:
    /// The longest pause between two taps that belong together, in seconds, and how far apart they may be, in points.
    static constexpr double kLongestPause = 0.3;
    static constexpr double kFarthestRepeat = 30;

    explicit TapGesture(int taps = 1, int fingers = 1);

protected:
    void touchDown(Touches touches) override;
    void touchMoved(Touches touches) override;
    void touchUp(Touches touches, const Touch& lifted) override;
    void reset() override;
    bool defersTo(const Gesture& inner) const override;

private:
    int _tapsWanted;
    int _fingersWanted;
    int _taps = 0;
    int _fingers = 0;
    Base::Timer _pause;
};

} // namespace UI
