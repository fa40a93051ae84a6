#include "platform/ui/PinchGesture.h"

#include <cmath>

namespace UI {

namespace {

constexpr double kLeastSpread = 8;

} // namespace

void PinchGesture::applyMove(const QLineF& from, const QLineF& to)
{
    _scale *= to.length() / from.length();
}

void PinchGesture::applyWheel(double steps)
{
    _scale *= std::pow(kScalePerWheelStep, steps);
}

bool PinchGesture::isDeliberate(const QLineF& start, const QLineF& now) const
{
    return std::abs(now.length() - start.length()) > kLeastSpread;
}

} // namespace UI
