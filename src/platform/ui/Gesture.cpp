#include "platform/ui/Gesture.h"

#include "platform/ui/GestureArena.h"
#include "platform/ui/View.h"

namespace UI {

View* Gesture::view() const
{
    return static_cast<View*>(_view.data());
}

QPointF Gesture::locationIn(const View* view) const
{
    return view ? view->convertFrom(_location, nullptr) : _location;
}

void Gesture::recognizeTogetherWith(Gesture& other)
{
    _companions.emplace_back(&other);
    other._companions.emplace_back(this);
}

void Gesture::recognize()
{
    _arena->claim(*this);
}

bool Gesture::begin()
{
    if (_state == State::Possible && _arena->admit(*this))
        fire(State::Began);
    return isRunning();
}

void Gesture::change()
{
    if (isRunning())
        fire(State::Changed);
}

void Gesture::end()
{
    change();
    if (!isRunning())
        return;
    fire(State::Ended);
    reset();
}

void Gesture::fail()
{
    if (_state != State::Possible)
        return;
    _state = State::Failed;
    reset();
    _arena->settle();
}

void Gesture::fire(State state)
{
    _state = state;
    emit fired();
}

} // namespace UI
