#pragma once

#include "img/engine/Enums.h"

namespace IMGAdapter {

/// Finds the objects under a point of the frame.
class IIMGMouseFeedback {
public:
    virtual ~IIMGMouseFeedback() = default;

    /// The frame runs from (0, 0) at the top left to (1, 1). Only visible, unlocked objects are hit.
    /// Answers frNone, frObject or frMultiple.
    virtual IMGEngine::FeedbackResult MouseFeedback(double x, double y) = 0;

    /// The hits of the instance's last test, front first.
    virtual long GetCount() = 0;
    virtual long GetObject(long index) = 0;
};

} // namespace IMGAdapter
