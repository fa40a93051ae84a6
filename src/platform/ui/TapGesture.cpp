#include "platform/ui/TapGesture.h"

namespace UI {

TapGesture::TapGesture(int taps, int fingers)
    : _tapsWanted(taps)
    , _fingersWanted(fingers)
{
}

void TapGesture::touchDown(Touches touches)
{
    _pause.Stop();
    setLocation((touches.front().position + touches.back().position) / 2);
    if (++_fingers > _fingersWanted)
        fail();
}

void TapGesture::touchMoved(Touches touches)
{
    if (std::ranges::any_of(touches, &Touch::hasMoved))
        fail();
}

void TapGesture::touchUp(Touches touches, const Touch&)
{
    if (touches.size() > 1)
        return;

    if (std::exchange(_fingers, 0) != _fingersWanted)
        fail();
    else if (++_taps == _tapsWanted)
        recognize();
    else
        _pause.StartOnce(kLongestPause, [this] { fail(); });
}

void TapGesture::reset()
{
    _taps = 0;
    _fingers = 0;
    _pause.Stop();
}

bool TapGesture::defersTo(const Gesture& inner) const
{
    return qobject_cast<const TapGesture*>(&inner) != nullptr;
}

} // namespace UI
