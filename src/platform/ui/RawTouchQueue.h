#pragma once

#include "platform/ui/Touch.h"

#include <deque>
#include <memory>

namespace UI {

/// Hands views their raw touches, strictly one after another. The release of a touch is held back while a gesture may
/// still claim it, and a later touch waits behind it.
///
/// A sequence lasts from a first finger's coming down until no finger is left; sequences are numbered in order.
class RawTouchQueue {
public:
    void began(std::shared_ptr<View> view, const Touch& touch, int sequence);

    /// These ignore any but the first finger.
    void moved(const Touch& touch);
    void lifted(const Touch& touch);

    /// Gestures have lost interest in the sequences before this one.
    void releaseBefore(int sequence);
    void cancelThrough(int sequence);

private:
    struct Entry {
        std::shared_ptr<View> view;
        Touch touch;
        int sequence = 0;
        bool isDelivered = false;
        bool isLifted = false;
    };

    Entry* entryFor(const Touch& touch);
    Entry takeFirst();
    void deliverFirst();

    std::deque<Entry> _entries;
};

} // namespace UI
