#pragma once

#include "img/engine/Enums.h"

namespace IMGAdapter {

/// A copy of one key of a keyframer's curve.
struct CurveKey {
    long index = -1; ///< Its place in the curve; -1 when there is no such key.
    double time = 0; ///< Seconds.
    double value = 0;
    IMGEngine::CurveKeyType keyType = IMGEngine::cktBezier;
    /// The Bezier handles.
    double ckcInX = 0;
    double ckcInY = 0;
    double ckcOutX = 0;
    double ckcOutY = 0;
    bool continuous = false;
};

} // namespace IMGAdapter
