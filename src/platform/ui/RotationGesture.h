#pragma once

#include "platform/ui/TwoFingerGesture.h"

namespace UI {

/// Two fingers that twist, or the wheel with Shift held.
class RotationGesture : public TwoFingerGesture {
    Q_OBJECT

public:
    static constexpr double kDegreesPerWheelStep = 5;

    /// In radians, clockwise; 0 when the gesture begins.
    double rotation() const { return _rotation; }

protected:
    void resetValue() override { _rotation = 0; }
    void applyMove(const QLineF& from, const QLineF& to) override;
    void applyWheel(double steps) override;
    bool isDeliberate(const QLineF& start, const QLineF& now) const override;

private:
    double _rotation = 0;
};

} // namespace UI
