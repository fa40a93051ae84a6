#pragma once

#include "platform/ui/TwoFingerGesture.h"

namespace UI {

/// Two fingers that spread or close, or the wheel with Ctrl held.
class PinchGesture : public TwoFingerGesture {
    Q_OBJECT

public:
    static constexpr double kScalePerWheelStep = 1.15;

    /// 1 when the gesture begins.
    double scale() const { return _scale; }

protected:
    void resetValue() override { _scale = 1; }
    void applyMove(const QLineF& from, const QLineF& to) override;
    void applyWheel(double steps) override;
    bool isDeliberate(const QLineF& start, const QLineF& now) const override;

private:
    double _scale = 1;
};

} // namespace UI
