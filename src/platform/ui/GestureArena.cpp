#include "platform/ui/GestureArena.h"

#include "platform/ui/ReleasePool.h"
#include "platform/ui/View.h"

#include <QScopedValueRollback>

namespace UI {

namespace {

bool contains(const std::vector<QPointer<Gesture>>& gestures, const Gesture* gesture)
{
    return std::ranges::find(gestures, gesture, &QPointer<Gesture>::data) != gestures.end();
}

} // namespace

std::vector<std::shared_ptr<Gesture>> GestureArena::candidatesFor(const View& hit)
{
    std::vector<std::shared_ptr<Gesture>> candidates;
    for (const View* view = &hit; view; view = view->superview()) {
        for (const auto& gesture : view->gestures()) {
            if (gesture->isEnabled() && (view == &hit || hit.yieldsTo(*gesture)))
                candidates.push_back(gesture);
        }
    }
    return candidates;
}

void GestureArena::open(View& hit, const Touch& touch)
{
    ++_sequence;
    _isTouching = true;
    for (const auto& gesture : candidatesFor(hit)) {
        if (Member* member = find(*gesture)) {
            if (!member->hasClaimed)
                member->lastSequence = _sequence;
        } else {
            gesture->_arena = this;
            _members.push_back({gesture, gesture->view()->shared_from_this(), _sequence, _sequence});
        }
    }
    _rawTouches.began(hit.shared_from_this(), touch, _sequence);
    touchDown({&touch, 1});
}

void GestureArena::touchDown(Touches touches)
{
    dispatch([&](Gesture& gesture) { gesture.touchDown(touches); });
}

void GestureArena::touchMoved(Touches touches)
{
    dispatch([&](Gesture& gesture) { gesture.touchMoved(touches); });
    _rawTouches.moved(touches.front());
}

void GestureArena::touchUp(Touches touches, const Touch& lifted)
{
    _isTouching = touches.size() > 1;
    _rawTouches.lifted(lifted);
    dispatch([&](Gesture& gesture) { gesture.touchUp(touches, lifted); });
}

void GestureArena::stopWaiting()
{
    dispatch([](Gesture& gesture) { gesture.fail(); });
}

void GestureArena::cancel()
{
    _isTouching = false;
    {
        const QScopedValueRollback busy(_isBusy, true);
        for (const Member& member : std::vector(_members)) {
            member.gesture->fail();
            if (member.gesture->isRunning()) {
                member.gesture->fire(Gesture::State::Cancelled);
                member.gesture->reset();
            }
        }
        _rawTouches.cancelThrough(_sequence);
    }
    settle();
}

/// Calls the gestures that still follow the touches. Claims are weighed only when all have had their say.
void GestureArena::dispatch(const std::function<void(Gesture&)>& call)
{
    {
        const QScopedValueRollback busy(_isBusy, true);
        for (const Member& member : std::vector(_members)) {
            if (!member.hasClaimed && (member.isUndecided() || member.gesture->isRunning()))
                call(*member.gesture);
        }
    }
    settle();
}

GestureArena::Member* GestureArena::find(const Gesture& gesture)
{
    const auto member = std::ranges::find(_members, &gesture, [](const Member& each) { return each.gesture.get(); });
    return member == _members.end() ? nullptr : &*member;
}

void GestureArena::claim(Gesture& gesture)
{
    find(gesture)->hasClaimed = true;
    settle();
}

bool GestureArena::admit(Gesture& gesture)
{
    const Member member = *find(gesture);
    const QScopedValueRollback busy(_isBusy, true);
    if (mustWait(member) || !win(member))
        return false;
    _rawTouches.cancelThrough(member.lastSequence);
    return member.isUndecided();
}

bool GestureArena::mustWait(const Member& member) const
{
    return std::ranges::any_of(_members, [&](const Member& other) {
        const bool isFurtherIn = other.view != member.view && other.view->isDescendantOf(*member.view);
        return other.isUndecided()
               && (contains(member.gesture->_prerequisites, other.gesture.get())
                   || (isFurtherIn && member.gesture->defersTo(*other.gesture)));
    });
}

/// Makes the rivals fail; or the winner, if its view has left the window before it could begin.
bool GestureArena::win(const Member& winner)
{
    if (!winner.view->isInWindow()) {
        winner.gesture->fail();
        return false;
    }
    for (const Member& other : _members) {
        const bool isRival = other.gesture != winner.gesture && other.firstSequence <= winner.lastSequence;
        if (isRival && !contains(winner.gesture->_companions, other.gesture.get()))
            other.gesture->fail();
    }
    return true;
}

void GestureArena::settle()
{
    if (_isBusy)
        return;
    const QScopedValueRollback busy(_isBusy, true);

    while (fireOneClaim())
        continue;
    dropFinished();

    int oldestContested = _sequence + 1;
    for (const Member& member : _members) {
        if (member.isUndecided())
            oldestContested = std::min(oldestContested, member.firstSequence);
    }
    _rawTouches.releaseBefore(oldestContested);
}

bool GestureArena::fireOneClaim()
{
    const auto ready = std::ranges::find_if(_members, [this](const Member& member) {
        return member.hasClaimed && member.isUndecided() && !mustWait(member);
    });
    if (ready == _members.end())
        return false;

    const Member winner = *ready;
    if (win(winner)) {
        winner.gesture->fire(Gesture::State::Ended);
        winner.gesture->reset();
        _rawTouches.cancelThrough(winner.lastSequence);
    }
    return true;
}

void GestureArena::dropFinished()
{
    std::erase_if(_members, [this](const Member& member) {
        if (member.isUndecided() || member.gesture->isRunning() || (_isTouching && member.lastSequence == _sequence))
            return false;
        member.gesture->_state = Gesture::State::Possible;
        member.gesture->_arena = nullptr;
        releaseLater(member.gesture);
        releaseLater(member.view);
        return true;
    });
}

} // namespace UI
