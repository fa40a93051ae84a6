#pragma once

#include "platform/ui/Gesture.h"
#include "platform/ui/RawTouchQueue.h"

#include <functional>

namespace UI {

/// Decides who gets a touch: one of the gestures of the touched view and the views around it, or else the view itself.
/// It holds on to the gestures and their views until they are through, whatever happens to the view tree meanwhile.
class GestureArena {
public:
    using Touches = std::span<const Touch>;

    /// The gestures that would see a touch on `hit`, the innermost first.
    static std::vector<std::shared_ptr<Gesture>> candidatesFor(const View& hit);

    /// The first finger came down on `hit`. Further fingers join it wherever they land.
    void open(View& hit, const Touch& touch);
    void touchDown(Touches touches);
    void touchMoved(Touches touches);
    void touchUp(Touches touches, const Touch& lifted);

    /// No further tap is coming: what waits for one is decided now.
    void stopWaiting();
    void cancel();

private:
    friend class Gesture;

    struct Member {
        std::shared_ptr<Gesture> gesture;
        std::shared_ptr<View> view;

        /// The touch sequences that it has seen; more than one for a double tap.
        int firstSequence = 0;
        int lastSequence = 0;

        /// It has recognised its movement and only waits for others to fail.
        bool hasClaimed = false;

        bool isUndecided() const { return gesture->state() == Gesture::State::Possible; }
    };

    void claim(Gesture& gesture);
    bool admit(Gesture& gesture);
    void settle();

    Member* find(const Gesture& gesture);
    void dispatch(const std::function<void(Gesture&)>& call);
    bool mustWait(const Member& member) const;
    bool win(const Member& winner);
    bool fireOneClaim();
    void dropFinished();

    std::vector<Member> _members;
    RawTouchQueue _rawTouches;
    int _sequence = 0;
    bool _isTouching = false;
    bool _isBusy = false;
};

} // namespace UI
