#include "platform/ui/RotationGesture.h"

#include <QtMath>

namespace UI {

namespace {

constexpr double kLeastDegrees = 5;

/// The shorter way round.
double clockwiseDegrees(const QLineF& from, const QLineF& to)
{
    return std::remainder(to.angleTo(from), 360);
}

} // namespace

void RotationGesture::applyMove(const QLineF& from, const QLineF& to)
{
    _rotation += qDegreesToRadians(clockwiseDegrees(from, to));
}

void RotationGesture::applyWheel(double steps)
{
    _rotation += qDegreesToRadians(steps * kDegreesPerWheelStep);
}

bool RotationGesture::isDeliberate(const QLineF& start, const QLineF& now) const
{
    return std::abs(clockwiseDegrees(start, now)) > kLeastDegrees;
}

} // namespace UI
